#pragma once
// Tweens: animate one property of one target over a duration — node position, rotation and scale, or any
// float / vector / colour through a setter — with a delay, an easing (default OutQuad), an absolute or
// relative end value, scaled or unscaled time, loops and a completion callback.
//
//   Tweens::MoveLocal(item, Vec3(0), 0.2f).SetEase(Ease::OutSine);
//   Tweens::ScaleTo(item, 0.0f, 0.3f).OnComplete([ref = Ref<SceneNode>(item)] { ... });
//   co_await Wait::Tween(Tweens::Float(0.0f, 1.0f, 2.0f, [this](float v) { fill_ = v; }));
//
// Units: seconds, world or local units, Euler angles in degrees. Time: scaled by default (Time::TimeScale);
// SetUnscaledTime() for tweens that must ignore it. A tween's clock runs from the moment it is made; it
// starts (reads its start value) when its delay is over; relative end values are added to that start value.
// Tweens on the same property run alongside; kill the old ones first (Tweens::Kill) where that matters.
//
// Lifetime and ownership: the current world's TweenSystem owns every tween; a TweenHandle is a weak handle.
// A tween ends when it completes, when it is killed, or — silently — once its target is destroyed. Kill(node)
// covers the node's own transform tweens, not tweens aimed at its components (kill those by component).
// Calls before any world exists are programming errors; nodes outside the world are logged and ignored.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SceneNode;

namespace Tweens {

TweenHandle Move(SceneNode& node, const Vec3& to, float duration);
TweenHandle MoveLocal(SceneNode& node, const Vec3& to, float duration);
// One component only; the others stay free for other tweens.
TweenHandle MoveX(SceneNode& node, float to, float duration);
TweenHandle MoveY(SceneNode& node, float to, float duration);
TweenHandle MoveZ(SceneNode& node, float to, float duration);
TweenHandle MoveLocalX(SceneNode& node, float to, float duration);
TweenHandle MoveLocalY(SceneNode& node, float to, float duration);
TweenHandle MoveLocalZ(SceneNode& node, float to, float duration);

TweenHandle ScaleTo(SceneNode& node, const Vec3& to, float duration);
TweenHandle ScaleTo(SceneNode& node, float uniform, float duration);

// Euler degrees. Shortest: the short way to that orientation; Euler: the angles themselves, so 360 is a turn.
TweenHandle Rotate(SceneNode& node, const Vec3& eulerDegrees, float duration,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle RotateLocal(SceneNode& node, const Vec3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
TweenHandle LookAt(SceneNode& node, const Vec3& worldPoint, float duration,
                   AxisConstraint constraint = AxisConstraint::None);

// Moves to `end` with `jumps` hops of height `power` (world or local up).
TweenHandle Jump(SceneNode& node, const Vec3& end, float power, int jumps, float duration);
TweenHandle JumpLocal(SceneNode& node, const Vec3& end, float power, int jumps, float duration);

// Punches add decaying swings to the local value and end exactly on it; vibrato is swings per second,
// elasticity (0..1) how far each swing goes back past the rest value.
TweenHandle PunchScale(SceneNode& node, const Vec3& punch, float duration, float vibrato = 10.0f,
                       float elasticity = 1.0f);
TweenHandle PunchPosition(SceneNode& node, const Vec3& punch, float duration, float vibrato = 10.0f,
                          float elasticity = 1.0f);
TweenHandle PunchRotation(SceneNode& node, const Vec3& punchDegrees, float duration, float vibrato = 10.0f,
                          float elasticity = 1.0f);

// Random swings of the local value (strength per axis; degrees for rotation), ending exactly on it.
TweenHandle ShakeRotation(SceneNode& node, float duration, const Vec3& strength, float vibrato = 10.0f,
                          float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Harmonic);
TweenHandle ShakeRotation(SceneNode& node, float duration, float strength = 90.0f, float vibrato = 10.0f,
                          float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Harmonic);
TweenHandle ShakePosition(SceneNode& node, float duration, const Vec3& strength, float vibrato = 10.0f,
                          float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Harmonic);
TweenHandle ShakeScale(SceneNode& node, float duration, const Vec3& strength, float vibrato = 10.0f,
                       float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Harmonic);

// A value from `from` to `to` through `set` (float, Vec2, Vec3 or Vec4). Give a target to make it killable
// by Kill(target) and to end it with that object.
template <class T, class Set>
TweenHandle Float(const T& from, const T& to, float duration, Set&& set, TweenTarget target = {}) {
  return TweenSystem::Current().FromTo(target, from, to, duration, std::forward<Set>(set));
}
// From the value `get` returns when the tween starts to `end`.
template <class T, class Get, class Set>
TweenHandle To(TweenTarget target, Get&& get, Set&& set, const T& end, float duration) {
  return TweenSystem::Current().To(target, std::forward<Get>(get), std::forward<Set>(set), end, duration);
}

// Stops every tween of `target`; with `complete` each first jumps to its end and runs its callback.
std::size_t Kill(TweenTarget target, bool complete = false);
std::size_t Count(TweenTarget target);
inline bool IsTweening(TweenTarget target) { return Count(target) > 0; }

}  // namespace Tweens
}  // namespace engine
