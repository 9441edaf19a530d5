/*
 * Forwards each tween call to the current world's TweenSystem, filling in the space, axis mask or
 * transform channel that the call leaves out. No state is kept here: the system is looked up again
 * on each call, so a call acts on whichever world is current at that moment. Single-axis moves
 * share one helper that builds the vector and mask; the other calls hand their arguments on as
 * they are, or widen one float to a vector.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/SceneNode.h"

namespace engine::Tweens {
namespace {
// Creates the system on first use, so even Kill or Count may bring it into being.
TweenSystem& System() { return TweenSystem::Current(); }

// `axis` must be 0, 1 or 2, as it both indexes the vector and picks the mask bit. For axis 1 and
// `to` 5 the target is (0, 5, 0) with mask 2, kAxisY; the zeros are placeholders that the mask
// keeps from being written.
TweenHandle MoveAxis(SceneNode& node, int axis, float to, float duration, Space space) {
  Vec3 target(0.0f);
  target[axis] = to;
  return System().Move(node, target, duration, space, static_cast<AxisMask>(1u << axis));
}
}  // namespace

TweenHandle Move(SceneNode& node, const Vec3& to, float duration) {
  return System().Move(node, to, duration, Space::World);
}
TweenHandle MoveLocal(SceneNode& node, const Vec3& to, float duration) {
  return System().Move(node, to, duration, Space::Local);
}
TweenHandle MoveX(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 0, to, duration, Space::World);
}
TweenHandle MoveY(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 1, to, duration, Space::World);
}
TweenHandle MoveZ(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 2, to, duration, Space::World);
}
TweenHandle MoveLocalX(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 0, to, duration, Space::Local);
}
TweenHandle MoveLocalY(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 1, to, duration, Space::Local);
}
TweenHandle MoveLocalZ(SceneNode& node, float to, float duration) {
  return MoveAxis(node, 2, to, duration, Space::Local);
}

TweenHandle ScaleTo(SceneNode& node, const Vec3& to, float duration) { return System().Scale(node, to, duration); }
// A uniform 0.5 becomes (0.5, 0.5, 0.5), so a node that starts stretched ends with equal axes.
TweenHandle ScaleTo(SceneNode& node, float uniform, float duration) {
  return System().Scale(node, Vec3(uniform), duration);
}

// The angles are passed on as numbers because RotateMode::Euler needs them: a quaternion built
// here could not tell 720 degrees from 0.
TweenHandle Rotate(SceneNode& node, const Vec3& eulerDegrees, float duration, RotateMode mode) {
  return System().Rotate(node, eulerDegrees, duration, Space::World, mode);
}
TweenHandle RotateLocal(SceneNode& node, const Vec3& eulerDegrees, float duration, RotateMode mode) {
  return System().Rotate(node, eulerDegrees, duration, Space::Local, mode);
}
TweenHandle LookAt(SceneNode& node, const Vec3& worldPoint, float duration, AxisConstraint constraint) {
  return System().LookAt(node, worldPoint, duration, constraint);
}

TweenHandle Jump(SceneNode& node, const Vec3& end, float power, int jumps, float duration) {
  return System().Jump(node, end, power, jumps, duration, Space::World);
}
TweenHandle JumpLocal(SceneNode& node, const Vec3& end, float power, int jumps, float duration) {
  return System().Jump(node, end, power, jumps, duration, Space::Local);
}

TweenHandle PunchScale(SceneNode& node, const Vec3& punch, float duration, float vibrato, float elasticity) {
  return System().Punch(node, TransformChannel::Scale, punch, duration, vibrato, elasticity);
}
TweenHandle PunchPosition(SceneNode& node, const Vec3& punch, float duration, float vibrato, float elasticity) {
  return System().Punch(node, TransformChannel::Position, punch, duration, vibrato, elasticity);
}
TweenHandle PunchRotation(SceneNode& node, const Vec3& punchDegrees, float duration, float vibrato,
                          float elasticity) {
  return System().Punch(node, TransformChannel::Rotation, punchDegrees, duration, vibrato, elasticity);
}

TweenHandle ShakeRotation(SceneNode& node, float duration, const Vec3& strength, float vibrato, float randomness,
                          bool fadeOut, ShakeMode mode) {
  return System().Shake(node, TransformChannel::Rotation, duration, strength, vibrato, randomness, fadeOut, mode);
}
// The explicit Vec3 selects the vector overload; a bare float would pick this one again and
// recurse without end. Strength 90 becomes (90, 90, 90).
TweenHandle ShakeRotation(SceneNode& node, float duration, float strength, float vibrato, float randomness,
                          bool fadeOut, ShakeMode mode) {
  return ShakeRotation(node, duration, Vec3(strength), vibrato, randomness, fadeOut, mode);
}
TweenHandle ShakePosition(SceneNode& node, float duration, const Vec3& strength, float vibrato, float randomness,
                          bool fadeOut, ShakeMode mode) {
  return System().Shake(node, TransformChannel::Position, duration, strength, vibrato, randomness, fadeOut, mode);
}
TweenHandle ShakeScale(SceneNode& node, float duration, const Vec3& strength, float vibrato, float randomness,
                       bool fadeOut, ShakeMode mode) {
  return System().Shake(node, TransformChannel::Scale, duration, strength, vibrato, randomness, fadeOut, mode);
}

// With `complete`, callbacks run inside this call, so the caller's own state must be ready for
// them beforehand.
std::size_t Kill(TweenTarget target, bool complete) { return System().KillTweens(target, complete); }
std::size_t Count(TweenTarget target) { return System().CountTweens(target); }

}  // namespace engine::Tweens
