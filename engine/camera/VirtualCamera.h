#pragma once
// VirtualCamera: one way of showing the scene — a priority, what to follow and look at, how to follow it
// and a lens. The main camera's CameraBrain shows the enabled virtual camera of highest priority (ties: the
// one enabled or given its priority last) and blends when that changes. While the brain shows it, a virtual
// camera moves its own node: the framing follower keeps the follow target `cameraDistance` in front of the
// camera along the camera's fixed view direction (the node's rotation), and the look-at aim, when chosen,
// turns the node towards the look-at target.
//
// Units: metres, seconds (damping: the time to close 99% of a gap; 0 follows rigidly), degrees.
#include <cstdint>
#include <string>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"

namespace engine {

class CameraRegistry;
class TypeRegistry;

enum class VirtualCameraBody : std::uint8_t {
  None,             // the node stays where it is put
  FramingFollower,  // the node keeps the follow target framed at a distance
};

enum class VirtualCameraAim : std::uint8_t {
  None,    // the node's rotation is the view direction
  LookAt,  // the node turns towards the look-at target
};

struct FramingFollowerSettings {
  float cameraDistance = 10.0f;
  Vec3 trackedObjectOffset{0.0f};  // added to the follow target's position, world axes
  Vec3 damping{0.0f};              // per axis of the camera (right, up, forward)

  friend bool operator==(const FramingFollowerSettings&, const FramingFollowerSettings&) = default;
};

class VirtualCamera : public Component {
 public:
  static constexpr int kDefaultPriority = 10;

  Ref<SceneNode> follow;
  Ref<SceneNode> lookAt;
  LensSettings lens;
  VirtualCameraBody body = VirtualCameraBody::FramingFollower;
  FramingFollowerSettings framing;
  VirtualCameraAim aim = VirtualCameraAim::None;

  ~VirtualCamera() override;

  int GetPriority() const { return priority_; }
  // A new value puts this camera in front of the others of that priority.
  void SetPriority(int priority);
  // In front of the others of its priority without changing it.
  void Prioritize();

  // The framing follower's settings when that is the body, else null.
  FramingFollowerSettings* GetFramingFollower();

  // Every setting of `source`: priority, targets, lens, body, framing, aim.
  void CopyFrom(const VirtualCamera& source);
  // A new node named `name` beside the source's (same parent, world pose, tag and layer) carrying a copy of
  // `source`. Enabled at once, so among cameras of its priority it is the newest.
  static VirtualCamera& Duplicate(const VirtualCamera& source, std::string name);

  // Moves the node as the body and the aim ask and returns what the camera shows. The first update after
  // the camera went live (or with `dt` < 0) ignores damping.
  CameraState UpdateState(float dt);
  // The node's pose and the lens, without moving anything.
  CameraState GetState() const;
  // The next UpdateState starts afresh (the brain calls this when the camera goes live).
  void ResetDamping() { trackedValid_ = false; }

  void OnEnable() override;
  void OnDisable() override;

  // This component, its settings records and enums, for files and copies.
  static void Register(TypeRegistry& types);

 private:
  friend class CameraRegistry;

  int priority_ = kDefaultPriority;
  std::uint64_t stamp_ = 0;  // order of enabling and re-prioritising, for ties
  Vec3 tracked_{0.0f};
  bool trackedValid_ = false;
  CameraRegistry* registry_ = nullptr;
};

}  // namespace engine
