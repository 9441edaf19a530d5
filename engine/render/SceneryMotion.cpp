/*
 * Computes a looping pose from the time and the rest pose alone, so no state advances between
 * calls and moments can be asked for in any order. OnEnable captures the rest pose, ApplyAt writes
 * a computed pose to the node, and OnDisable writes the rest pose back.
 */
#include "engine/render/SceneryMotion.h"

#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = kTwoPi / 360.0f;

}  // namespace

SceneryMotion::~SceneryMotion() {
  // Still listed here means OnDisable did not run; the list must not keep a dangling pointer.
  if (registry_ != nullptr) registry_->Remove(*this);
}

SceneryMotion::Pose SceneryMotion::PoseAt(double seconds) const {
  Pose pose = rest_;
  // A period of zero stands still at rest and keeps the division below from dividing by zero.
  if (period == 0.0f) return pose;
  // The angle of the loop, kept small before it becomes a float so hours of play do not cost precision.
  const double turns = seconds / std::abs(static_cast<double>(period)) + static_cast<double>(phase);
  // With period 4, phase 0 and 5 seconds, turns is 1.25, so the angle is a quarter turn; period -4
  // gives minus a quarter turn.
  const float angle = static_cast<float>(turns - std::floor(turns)) * kTwoPi * (period < 0.0f ? -1.0f : 1.0f);
  switch (motion) {
    case Kind::Orbit: {
      const Vec3 out(std::cos(angle), 0.0f, std::sin(angle));
      pose.position += out * radius + Vec3(0.0f, amplitude * std::sin(2.0f * angle), 0.0f);
      // Along the way round: the derivative of `out` as the angle grows (or falls, the other way round).
      const Vec3 ahead = Vec3(-out.z, 0.0f, out.x) * (period < 0.0f ? -1.0f : 1.0f);
      // The yaw that turns +z onto the heading: at angle 0 with a positive period, ahead is +z and
      // the yaw is 0.
      const float yaw = std::atan2(ahead.x, ahead.z);
      const float bank = tilt * kDegrees * (period < 0.0f ? 1.0f : -1.0f);
      pose.rotation = glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(bank, Vec3(0, 0, 1));
      break;
    }
    case Kind::Bob:
      pose.position.y += amplitude * std::sin(angle);
      // The added 0.9 radians puts the roll out of step with the rise, so the two do not peak
      // together.
      pose.rotation = rest_.rotation * glm::angleAxis(tilt * kDegrees * std::sin(angle + 0.9f), Vec3(0, 0, 1));
      break;
    case Kind::Pulse: {
      // An amplitude of 0.1 takes the scale from 0.9 to 1.1 times rest.
      const float swell = 1.0f + amplitude * std::sin(angle);
      pose.scale.x *= swell;
      pose.scale.z *= swell;
      break;
    }
  }
  return pose;
}

void SceneryMotion::ApplyAt(double seconds) {
  const Pose pose = PoseAt(seconds);
  SceneNode& node = GetNode();
  node.SetLocalPosition(pose.position);
  node.SetLocalRotation(pose.rotation);
  node.SetLocalScale(pose.scale);
}

void SceneryMotion::OnEnable() {
  const SceneNode& node = GetNode();
  // Must come before Add, which sets registry_: once listed, the node may hold a moving pose,
  // which must not be taken for rest.
  if (registry_ == nullptr) rest_ = {node.GetLocalPosition(), node.GetLocalRotation(), node.GetLocalScale()};
  if (World* world = GetWorld()) world->GetSystem<RenderWorld>().Add(*this);
}

void SceneryMotion::OnDisable() {
  if (registry_ != nullptr) {
    // Back to rest, so that a disabled motion leaves the node where the content put it.
    SceneNode& node = GetNode();
    node.SetLocalPosition(rest_.position);
    node.SetLocalRotation(rest_.rotation);
    node.SetLocalScale(rest_.scale);
    registry_->Remove(*this);
  }
}

void SceneryMotion::Register(TypeRegistry& types) {
  types.EnumType<Kind>("SceneryMotionKind")
      .Value("Orbit", Kind::Orbit)
      .Value("Bob", Kind::Bob)
      .Value("Pulse", Kind::Pulse);
  types.ComponentClass<SceneryMotion>("SceneryMotion")
      .Field("motion", &SceneryMotion::motion)
      .Field("period", &SceneryMotion::period)
      .Field("phase", &SceneryMotion::phase)
      .Field("radius", &SceneryMotion::radius)
      .Field("amplitude", &SceneryMotion::amplitude)
      .Field("tilt", &SceneryMotion::tilt);
}

}  // namespace engine
