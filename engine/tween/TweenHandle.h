#pragma once
// TweenHandle: a weak handle to one running tween (slot index + a serial number unique in the process).
// A handle of a tween that completed, was killed or lost its target stays safe to use: IsActive() reads
// false and every setter does nothing.
//
// Options are chained right after the tween is made:
//   Tweens::MoveLocal(node, Vec3(0, 2, 0), 0.3f).SetRelative().OnComplete([this] { Landed(); });
// Delay, relative and the start value only matter before the tween starts (the end of its delay); changing
// them later logs a warning and does nothing.
#include <cstdint>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

using TweenCallback = InplaceFunction<void(), 48>;
// A setter tween's value travels as a Vec4 whatever its type (float in x, Vec2 in xy...).
using TweenSetter = InplaceFunction<void(const Vec4&), 40>;
using TweenGetter = InplaceFunction<Vec4(), 40>;

class TweenHandle {
 public:
  TweenHandle() = default;

  // Was a tween made at all (a failed start gives a null handle). Says nothing about whether it still runs.
  explicit operator bool() const { return serial_ != 0; }
  // Waiting for its delay or running; false once it completed, was killed or its target was destroyed.
  bool IsActive() const;
  // Stops the tween. With `complete`, it first jumps to its end value and runs its completion callback.
  void Kill(bool complete = false) const;

  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetEase(Ease ease) const;
  // The end value is an offset from the value read when the tween starts.
  TweenHandle SetRelative(bool relative = true) const;
  // Run on unscaled time: unaffected by the time scale (pause menus, popups).
  TweenHandle SetUnscaledTime(bool unscaled = true) const;
  // `loops` cycles in all (-1: until killed; then it never completes).
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Runs once, when the tween completes (not when it is killed without completing).
  TweenHandle OnComplete(TweenCallback callback) const;
  // Starts from this value instead of the present one, and writes it at once. Rotations take Euler degrees.
  TweenHandle From(float value) const { return From(Vec4(value, 0, 0, 0)); }
  TweenHandle From(const Vec2& value) const { return From(Vec4(value, 0, 0)); }
  TweenHandle From(const Vec3& value) const { return From(Vec4(value, 0)); }
  TweenHandle From(const Vec4& value) const;

  friend bool operator==(TweenHandle, TweenHandle) = default;

 private:
  friend class TweenSystem;
  TweenHandle(std::uint32_t index, std::uint32_t serial) : index_(index), serial_(serial) {}

  std::uint32_t index_ = 0;
  std::uint32_t serial_ = 0;
};

namespace Wait {
// Resumes once the tween completed or was killed (or its target was destroyed).
inline WaitAwaiter Tween(TweenHandle tween) {
  return Until([tween] { return !tween.IsActive(); });
}
}  // namespace Wait

}  // namespace engine
