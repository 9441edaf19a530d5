#pragma once
// The shapes of the special tweens, as pure functions of progress (so a frame can jump anywhere in them and
// nothing is stored per swing).
//
// Shake and punch: the tween's time is cut into `segments` equal parts, segments = max(2, int(vibrato *
// duration)). The value visits waypoints W1 .. W(n-1) and returns to the start: W0 = Wn = 0 (offsets from the
// start value). Each segment runs from one waypoint to the next through the tween's easing.
//   - shake: Wk = strength * dk * fade, dk a unit direction (see ShakeMode); fade = (n - k) / (n - 1) with
//     fade out, else 1. Directions come from a per-tween seed: the same seed gives the same shake.
//   - punch: W1 = punch, then alternating -elasticity * punch * fade and +punch * fade, fade = (n - k) / (n -
//   1).
// Jump: the position runs from start to end through the easing while the vertical axis adds
// power * 4u(1 - u), u the progress within the current hop: a parabola that peaks at `power` mid-hop.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_shapes {

int SegmentsFor(float vibrato, float duration);

// `progress` in [0, 1] is the tween's linear progress.
Vec3 ShakeOffset(const Vec3& strength, int segments, float randomnessDegrees, bool fadeOut, ShakeMode mode,
                 std::uint32_t seed, float progress, Ease ease);
Vec3 PunchOffset(const Vec3& punch, int segments, float elasticity, float progress, Ease ease);

// Height of the hop, as a fraction of the jump power, at eased progress `easedProgress` (clamped to [0, 1]).
float JumpHop(float easedProgress, int jumps);

// Spherical interpolation the short way round; t outside [0, 1] extrapolates (Back easings).
Quat Slerp(const Quat& from, const Quat& to, float t);

}  // namespace engine::tween_shapes
