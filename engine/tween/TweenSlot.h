#pragma once
// Private to engine/tween: one pooled tween record, in a hot half (read every frame) and a cold half.
#include <cstdint>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SceneNode;

// How the value moves from its start.
enum class TweenMotion : std::uint8_t {
  Lerp,    // from -> to, component-wise
  Slerp,   // quaternion from -> to, the short way
  Euler,   // Euler degrees from -> to, then made a rotation
  LookAt,  // like Slerp; `to` holds the point to face until the tween starts
  Shake,   // random swings around the start value (`to` = strength)
  Punch,   // decaying swings along one vector (`to` = punch)
  Jump,    // a move with hops added on the vertical axis
};

// What the value is written to.
enum class TweenProperty : std::uint8_t { Custom, LocalPosition, Position, LocalRotation, Rotation, LocalScale };

namespace tween_flags {
inline constexpr std::uint8_t kUnscaled = 1;  // must stay bit 0: it indexes the clock pair
inline constexpr std::uint8_t kRelative = 2;
inline constexpr std::uint8_t kStarted = 4;  // the start value has been read
inline constexpr std::uint8_t kHasFrom = 8;  // the start value was given
inline constexpr std::uint8_t kFadeOut = 16;
inline constexpr std::uint8_t kFullRandom = 32;
inline constexpr std::uint8_t kUpright = 64;  // look-at about the vertical axis only
inline constexpr std::uint8_t kMarked = 128;  // picked by KillTweens(complete) before the callbacks ran
}  // namespace tween_flags

// Read every frame; exactly two cache lines, so that stepping streams through memory.
struct alignas(64) TweenSlot {
  std::uint32_t serial = 0;  // 0: free, or ended and waiting for the step to recycle it
  TweenMotion motion = TweenMotion::Lerp;
  TweenProperty property = TweenProperty::Custom;
  Ease ease = kDefaultEase;
  std::uint8_t flags = 0;
  AxisMask axes = kAxisAll;
  LoopType loopType = LoopType::Restart;
  std::int16_t loops = 1;  // -1: endless
  float duration = 0.0f;
  float invDuration = 0.0f;  // 0 for a zero duration
  std::uint32_t index = 0;   // its own place in the pool, for its cold half
  double begin = 0.0;        // when the delay ends, on the tween's own clock (scaled or unscaled)
  TweenSetter setter;        // Custom only
  Vec4 from{0.0f};           // rotations as quaternion (x, y, z, w), Euler motion as degrees
  Vec4 to{0.0f};
  ObjectId target{};
  SceneNode* node = nullptr;  // node properties only; valid while `target` is alive
};
static_assert(sizeof(TweenSlot) == 128);

// Touched at start, completion and kill, and by the special shapes.
struct TweenSlotCold {
  float delay = 0.0f;
  float param = 0.0f;      // jump power, shake randomness, punch elasticity
  std::int32_t count = 0;  // jumps, shake/punch segments
  std::uint32_t seed = 0;  // shake directions
  std::uint32_t targetPrev = 0xFFFFFFFFu;
  std::uint32_t targetNext = 0xFFFFFFFFu;
  TweenGetter getter;  // Custom only; empty when the start value is given
  TweenCallback onComplete;
};

inline Vec4 PackQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
inline Quat UnpackQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

}  // namespace engine
