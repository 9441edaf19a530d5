#pragma once
// SupplyDemander: keeps AI workers coming to an input pile while it has room. Every `waitTime` seconds it
// asks the first free crew of its shop that deals in the pile's kinds to serve the pile's demand job (unless
// a crew serves it already), and withdraws the job from every crew as soon as the pile is full. It works with
// the demand job among its node's descendants (the node included) and the transfer point and container on
// that job's node; without them, or outside a shop, it does nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActorDemandJobBase;
class ActorManagerBase;
class ProductContainerBase;

class SupplyDemander : public engine::Component {
 public:
  float waitTime = 1.0f;  // editor, seconds

  void Start() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine KeepDemand();
  bool IsServed(const ActorManagerBase& manager) const;

  engine::Ref<ActorDemandJobBase> demandJob_;
  engine::Ref<ProductContainerBase> container_;
  std::vector<engine::Ref<ActorManagerBase>> managers_;
};

}  // namespace isles
