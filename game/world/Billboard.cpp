/*
 * Each frame LateUpdate passes the camera node remembered by Start to TurnLike, which turns the
 * label and remembers the result so that an unchanged pose costs no new turn. Awake asks for the
 * main camera itself, because cam is not set until Start.
 */
#include "game/world/Billboard.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Billboard::Awake() {
  if (const engine::Camera* main = engine::Camera::Main()) TurnLike(main->GetNode());
}

void Billboard::Start() {
  const engine::Camera* main = engine::Camera::Main();
  cam = main != nullptr ? &main->GetNode() : nullptr;
}

void Billboard::LateUpdate() {
  if (const engine::SceneNode* camera = cam.Get()) TurnLike(*camera);
}

void Billboard::TurnLike(const engine::SceneNode& camera) {
  engine::SceneNode& node = GetNode();
  const engine::Vec3 forward = camera.Forward();
  if (turned_ && forward == turnedForward_ && node.GetTransformVersion() == turnedVersion_) return;
  // The target lies ahead along the camera's heading, not at the camera, so all labels stay
  // parallel wherever they stand.
  node.LookAt(node.GetPosition() + forward);
  // Reading the pose cleans the node and its ancestors, so that any later move of them bumps its version.
  (void)node.GetRotation();
  turned_ = true;
  turnedForward_ = forward;
  // Taken after the turn, so that this turn itself does not count as a change next frame.
  turnedVersion_ = node.GetTransformVersion();
}

void Billboard::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Billboard>("Billboard").Field("cam", &Billboard::cam);
}

}  // namespace isles
