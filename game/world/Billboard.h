#pragma once
// Billboard: keeps a floating label or icon facing the same way as the main camera, turned after the
// frame's other updates so that it matches the camera's pose of this frame. It turns once when it is created
// too: a label spawned during a frame is drawn in that frame, before its first LateUpdate.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Register(engine::TypeRegistry& types);

 private:
  void TurnLike(const engine::SceneNode& camera);

  // The pose last turned to: while neither the camera's heading nor the node changed, it still holds.
  bool turned_ = false;
  engine::Vec3 turnedForward_{0.0f};
  std::uint32_t turnedVersion_ = 0;
};

}  // namespace isles
