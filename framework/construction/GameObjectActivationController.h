#pragma once
// GameObjectActivationController: swaps two sets of nodes when the site is built. Until then
// `deactivateObjects` show and `activateObjects` hide; afterwards the other way round. The state arguments
// are not used: Prepare always sets up the unbuilt look, Activate the built one.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "framework/construction/ActivatorBase.h"

namespace isles {

class GameObjectActivationController : public ActivatorBase {
 public:
  std::vector<engine::Ref<engine::SceneNode>> activateObjects;
  std::vector<engine::Ref<engine::SceneNode>> deactivateObjects;

  void Activate(bool _state, bool _animate) override;
  void Prepare(bool _state) override;

  static void Register(engine::TypeRegistry& types);

 private:
  void Show(bool built);
};

}  // namespace isles
