#pragma once
// Billboard: keeps a floating label or icon facing the same way as the main camera, turned after the
// frame's other updates so that it matches the camera's pose of this frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Billboard : public engine::Component {
 public:
  // The main camera's node, taken when the component starts.
  engine::Ref<engine::SceneNode> cam;

  void Start() override;
  void LateUpdate() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
