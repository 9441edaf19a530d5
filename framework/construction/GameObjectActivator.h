#pragma once
// GameObjectActivator: nodes that are hidden until the site is built (both operations set every node's
// active flag to the state given).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "framework/construction/ActivatorBase.h"

namespace isles {

class GameObjectActivator : public ActivatorBase {
 public:
  std::vector<engine::Ref<engine::SceneNode>> objects;

  void Activate(bool _state, bool _animate) override;
  void Prepare(bool _state) override;

  static void Register(engine::TypeRegistry& types);

 private:
  void SetAll(bool state);
};

}  // namespace isles
