/*
 * Implements the handle's calls by finding the current TweenSystem, resolving the handle to its
 * slot and editing that slot in place. When there is no system or the handle no longer resolves, a
 * call does nothing, and setters still return the handle so that chains go on. Delay, relative and
 * start value are refused once the tween has started; the other options are accepted at any point
 * while it resolves. Delay and clock changes both work by moving the slot's begin time.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
using namespace tween_flags;

// Returns true when the caller must give up, after logging why. It takes a reference, so callers
// test the slot for null first.
bool StartedAlready(const TweenSlot& s, const char* option) {
  if ((s.flags & kStarted) == 0) return false;
  Log::Warning("tween", std::string(option) + " set on a tween that has already started; ignored");
  return true;
}
}  // namespace

bool TweenHandle::IsActive() const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  return system != nullptr && system->Resolve(*this) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenSystem* system = TweenSystem::FindCurrent()) system->Kill(*this, complete);
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr;
  if (s == nullptr || StartedAlready(*s, "a delay")) return *this;
  const float delay = std::max(0.0f, seconds);
  float& present = system->ColdAt(s->index).delay;
  // Only the difference to the present delay is added, so a second call replaces the first: with
  // begin at 10, a delay of 2 moves it to 12, and a later 0.5 moves it back to 10.5.
  s->begin += delay - present;
  present = delay;
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  if (TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr) s->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr;
  if (s == nullptr || StartedAlready(*s, "relative")) return *this;
  s->flags = relative ? (s->flags | kRelative) : (s->flags & ~kRelative);
  return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr;
  // Leaving when the clock is already the wanted one is essential, since the code below shifts
  // begin and toggles the flag.
  if (s == nullptr || ((s->flags & kUnscaled) != 0) == unscaled) return *this;
  // Move to the other clock keeping the time already run.
  const TimeState& t = World::Current()->GetTime();
  // With time 10, unscaled time 14 and begin 8, the tween has run 2 seconds; begin becomes 12, and
  // 14 - 12 is still 2.
  s->begin += unscaled ? t.unscaledTime - t.time : t.time - t.unscaledTime;
  s->flags ^= kUnscaled;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  if (TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr) {
    // Any negative count is stored as -1, and 0 becomes 1. Clamping before the cast keeps large
    // counts from wrapping: 40000 would otherwise turn into -25536.
    s->loops = static_cast<std::int16_t>(loops < 0 ? -1 : std::clamp(loops, 1, 32767));
    s->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
  const TweenSystem* system = TweenSystem::FindCurrent();
  if (TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr) {
    // A tween holds one completion callback, so a later call replaces the earlier one.
    system->ColdAt(s->index).onComplete = std::move(callback);
  }
  return *this;
}

TweenHandle TweenHandle::From(const Vec4& value) const {
  TweenSystem* system = TweenSystem::FindCurrent();
  TweenSlot* s = system != nullptr ? system->Resolve(*this) : nullptr;
  if (s == nullptr || StartedAlready(*s, "a start value")) return *this;
  switch (s->motion) {
    case TweenMotion::Lerp:
    case TweenMotion::Euler: s->from = value; break;
    // For rotations the value is read as Euler angles in degrees from x, y and z; w is ignored.
    case TweenMotion::Slerp: s->from = PackQuat(QuatFromEulerDegrees(Vec3(value))); break;
    default:
      Log::Warning("tween", "shakes, punches, jumps and look-ats start from the present value; From ignored");
      return *this;
  }
  s->flags |= kHasFrom;
  // WriteFrom comes last because it is handed the slot and needs the new start value and flag in
  // place. Unsupported motions have returned before either was changed.
  system->WriteFrom(*s);
  return *this;
}

}  // namespace engine
