#pragma once
// ColliderActivator: collision volumes that are off until the site is built (both operations set every
// volume's enabled flag to the state given).
#include <vector>

#include "engine/core/Ref.h"
#include "framework/construction/ActivatorBase.h"

namespace engine {
class Collider;
}

namespace isles {

class ColliderActivator : public ActivatorBase {
 public:
  std::vector<engine::Ref<engine::Collider>> colliders;

  void Activate(bool _state, bool _animate) override;
  void Prepare(bool _state) override;

  static void Register(engine::TypeRegistry& types);

 private:
  void SetAll(bool state);
};

}  // namespace isles
