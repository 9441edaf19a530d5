/*
 * Turns its own node by a fixed step on each physics tick, using the rectangle looked up once at
 * start and doing nothing when there is none.
 */
#include "game/ui/LoadingIconRotater.h"

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void LoadingIconRotater::Start() { icon = GetNode().GetComponent<engine::RectTransform>(); }

void LoadingIconRotater::FixedUpdate() {
  engine::RectTransform* rect = icon.Get();
  if (rect == nullptr) return;
  engine::SceneNode& node = rect->GetNode();
  // Static, so the quaternion is built on the first step and shared by all instances.
  static const engine::Quat kStep = engine::QuatFromEulerDegrees({0.0f, 0.0f, kDegreesPerStep});
  node.SetLocalRotation(node.GetLocalRotation() * kStep);
}

void LoadingIconRotater::Register(engine::TypeRegistry& types) {
  types.ComponentClass<LoadingIconRotater>("LoadingIconRotater");
}

}  // namespace isles
