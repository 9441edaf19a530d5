#include "game/world/Billboard.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Billboard::Start() {
  const engine::Camera* main = engine::Camera::Main();
  cam = main != nullptr ? &main->GetNode() : nullptr;
}

void Billboard::LateUpdate() {
  const engine::SceneNode* camera = cam.Get();
  if (camera == nullptr) return;
  engine::SceneNode& node = GetNode();
  node.LookAt(node.GetPosition() + camera->Forward());
}

void Billboard::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Billboard>("Billboard").Field("cam", &Billboard::cam);
}

}  // namespace isles
