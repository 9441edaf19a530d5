/*
 * Computes where a virtual camera stands and looks. OnEnable enters it in the world's registry,
 * which ranks it by priority and stamp; UpdateState moves the node, first by the body and then by
 * the aim, and returns the pose with the lens. Damping works on tracked_, a smoothed target point
 * kept between updates, and trackedValid_ tells whether that point may be used.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraRegistry.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The share of a gap closed in `dt` when `time` closes 99% of it.
float DampShare(float time, float dt) {
  // Zero means rigid following and must not reach the division below.
  if (time <= 0.0f) return 1.0f;
  // The factor is ln 0.01. With `time` 1, a step of 0.5 closes 90% of the gap and a second one 90%
  // of the rest, 99% in all, just as one step of 1 does, so damping does not depend on the frame
  // rate.
  return 1.0f - std::exp(-4.6051702f * dt / time);
}

}  // namespace

VirtualCamera::~VirtualCamera() {
  // registry_ is already null if OnDisable removed the camera or the registry was destroyed first.
  if (registry_ != nullptr) registry_->Remove(*this);
}

void VirtualCamera::OnEnable() {
  GetWorld()->GetSystem<CameraRegistry>().Add(*this);
  trackedValid_ = false;
}

void VirtualCamera::OnDisable() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void VirtualCamera::SetPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  Prioritize();
}

void VirtualCamera::Prioritize() {
  if (registry_ != nullptr) stamp_ = registry_->NextStamp();
}

FramingFollowerSettings* VirtualCamera::GetFramingFollower() {
  return body == VirtualCameraBody::FramingFollower ? &framing : nullptr;
}

void VirtualCamera::CopyFrom(const VirtualCamera& source) {
  follow = source.follow;
  lookAt = source.lookAt;
  lens = source.lens;
  body = source.body;
  framing = source.framing;
  aim = source.aim;
  // Goes through SetPriority so that a different priority also renews the stamp of a registered
  // camera; an equal one leaves the stamp alone.
  SetPriority(source.priority_);
}

VirtualCamera& VirtualCamera::Duplicate(const VirtualCamera& source, std::string name) {
  const SceneNode& from = source.GetNode();
  World* world = from.GetWorld();
  ENGINE_ASSERT(world != nullptr, "duplicating a virtual camera that is not in a world");
  SceneNode& node = world->CreateNode(std::move(name), from.GetParent());
  node.SetTag(from.GetTag());
  node.SetLayer(from.GetLayer());
  node.SetPositionAndRotation(from.GetPosition(), from.GetRotation());
  node.SetLocalScale(from.GetLocalScale());
  auto& copy = node.AddComponent<VirtualCamera>();
  copy.CopyFrom(source);
  return copy;
}

CameraState VirtualCamera::GetState() const {
  CameraState state;
  state.position = GetNode().GetPosition();
  state.rotation = GetNode().GetRotation();
  state.lens = lens;
  return state;
}

CameraState VirtualCamera::UpdateState(float dt) {
  SceneNode& node = GetNode();
  if (body == VirtualCameraBody::FramingFollower && follow) {
    const Quat rotation = node.GetRotation();
    const Vec3 target = follow->GetPosition() + framing.trackedObjectOffset;
    if (!trackedValid_ || dt < 0.0f) {
      tracked_ = target;
    } else {
      // The gap is turned into camera axes so that each damping value acts on right, up or
      // forward, then turned back. A gap of 2 to the right with damping.x 1 and `dt` 0.5 shrinks
      // to 0.2.
      Vec3 gap = glm::inverse(rotation) * (target - tracked_);
      for (int axis = 0; axis < 3; ++axis) gap[axis] *= DampShare(framing.damping[axis], dt);
      tracked_ += rotation * gap;
    }
    trackedValid_ = true;
    // Steps back from the tracked point along the view direction: without rotation, a point at the
    // origin and a distance of 10 put the node at (0, 0, -10).
    node.SetPosition(tracked_ - (rotation * Vec3(0, 0, 1)) * framing.cameraDistance);
  }
  // Runs after the body so that the direction is taken from the node's new position.
  if (aim == VirtualCameraAim::LookAt && lookAt) {
    const Vec3 toTarget = lookAt->GetPosition() - node.GetPosition();
    // Within a micrometre of the target there is no usable direction, so the old rotation stays.
    if (glm::dot(toTarget, toTarget) > 1e-12f) node.SetRotation(LookRotation(toTarget));
  }
  return GetState();
}

void VirtualCamera::Register(TypeRegistry& types) {
  types.EnumType<VirtualCameraBody>("VirtualCameraBody")
      .Value("None", VirtualCameraBody::None)
      .Value("FramingFollower", VirtualCameraBody::FramingFollower);
  types.EnumType<VirtualCameraAim>("VirtualCameraAim")
      .Value("None", VirtualCameraAim::None)
      .Value("LookAt", VirtualCameraAim::LookAt);
  types.RecordType<LensSettings>("LensSettings")
      .Field("fieldOfView", &LensSettings::fieldOfView)
      .Field("nearClipPlane", &LensSettings::nearClipPlane)
      .Field("farClipPlane", &LensSettings::farClipPlane);
  types.RecordType<FramingFollowerSettings>("FramingFollowerSettings")
      .Field("cameraDistance", &FramingFollowerSettings::cameraDistance)
      .Field("trackedObjectOffset", &FramingFollowerSettings::trackedObjectOffset)
      .Field("damping", &FramingFollowerSettings::damping);
  // The priority is written as it stands: files set it before the camera is enabled, which ranks it anyway.
  types.ComponentClass<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("lens", &VirtualCamera::lens)
      .Field("body", &VirtualCamera::body)
      .Field("framing", &VirtualCamera::framing)
      .Field("aim", &VirtualCamera::aim);
}

}  // namespace engine
