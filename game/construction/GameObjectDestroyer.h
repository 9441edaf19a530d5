#pragma once
// GameObjectDestroyer: nodes removed from the game when the site is built (scaffolding, placeholder
// props). Preparing does nothing; the state arguments are not used.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "framework/construction/ActivatorBase.h"

namespace isles {

class GameObjectDestroyer : public ActivatorBase {
 public:
  std::vector<engine::Ref<engine::SceneNode>> objects;

  void Activate(bool _state, bool _animate) override;
  void Prepare(bool _state) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
