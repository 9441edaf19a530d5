/*
 * Runs the tweens of one world from a pool of paged records. A start function takes an index from
 * free_, fills the record and appends the index to order_; Step walks order_, where Begin fixes
 * the start and end values, Apply writes the current value and End closes the tween. An ended
 * record has serial 0 but stays in order_ until Step or OnWorldEnding recycles it, so its index is
 * not reused while a caller may still be working on it. Tweens with a target are also linked into
 * a list per target. Setters, getters and callbacks may start or kill tweens, so the serial is
 * compared again after such calls.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/tween/TweenShapes.h"
#include "engine/tween/TweenSlot.h"

namespace engine {
namespace {
using namespace tween_flags;

constexpr std::uint32_t kPageBits = 10;
constexpr std::uint32_t kPageSize = 1u << kPageBits;
// In seconds: a clock that lands a rounding error short of a boundary counts as having reached it,
// instead of costing one more frame.
constexpr double kTimeEpsilon = 1e-6;

std::uint32_t NextSerial() {
  // Process-wide, so that a handle kept from an ended world never matches a record of the next one.
  static std::uint32_t serial = 0;
  // Zero marks a free record and a null handle, so the counter skips it when it wraps.
  if (++serial == 0) ++serial;
  return serial;
}

bool IsRotation(TweenProperty p) { return p == TweenProperty::LocalRotation || p == TweenProperty::Rotation; }

Vec3 ReadVector(const TweenSlot& s) {
  switch (s.property) {
    case TweenProperty::LocalPosition: return s.node->GetLocalPosition();
    case TweenProperty::Position: return s.node->GetPosition();
    case TweenProperty::LocalScale: return s.node->GetLocalScale();
    default: return Vec3(0.0f);
  }
}

Quat ReadRotation(const TweenSlot& s) {
  return s.property == TweenProperty::Rotation ? s.node->GetRotation() : s.node->GetLocalRotation();
}

void WriteVector(TweenSlot& s, Vec3 v) {
  // Masked-out axes are read back now and written unchanged, so other code can move them while the
  // tween runs. A mask with only bit 1 set changes y and keeps the node's present x and z.
  if (s.axes != kAxisAll) {
    const Vec3 present = ReadVector(s);
    for (int i = 0; i < 3; ++i) {
      if ((s.axes & (1u << i)) == 0) v[i] = present[i];
    }
  }
  switch (s.property) {
    case TweenProperty::LocalPosition: s.node->SetLocalPosition(v); break;
    case TweenProperty::Position: s.node->SetPosition(v); break;
    case TweenProperty::LocalScale: s.node->SetLocalScale(v); break;
    default: break;
  }
}

void WriteRotation(TweenSlot& s, const Quat& q) {
  if (s.property == TweenProperty::Rotation) {
    s.node->SetRotation(q);
  } else {
    s.node->SetLocalRotation(q);
  }
}

// Where the last cycle ends: back at the start after an even number of yoyo cycles.
float EndProgress(const TweenSlot& s) {
  // Yoyo with 2 loops ends at 0, with 3 loops at 1. Endless tweens (-1) give 1, which is where a
  // completing Kill leaves them.
  return s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 ? 0.0f : 1.0f;
}

// Linear progress in [0, 1] of a tween `local` seconds past its delay; `done` once its last cycle is over.
float Progress(const TweenSlot& s, double local, bool& done) {
  const bool yoyo = s.loopType == LoopType::Yoyo;
  // A zero duration ends on its first update whatever the loop count, which also keeps the
  // divisions below away from zero.
  if (s.duration <= 0.0f) {
    done = true;
    return EndProgress(s);
  }
  const double d = s.duration;
  if (s.loops == 1) {
    done = local + kTimeEpsilon >= d;
    return done ? 1.0f : static_cast<float>(local / d);
  }
  // The limit covers all cycles together: 3 loops of 0.5 s end at 1.5 s. A count of -1 never gets
  // in here.
  if (s.loops > 0 && local + kTimeEpsilon >= d * s.loops) {
    done = true;
    return EndProgress(s);
  }
  done = false;
  const double cycles = local / d;
  const double whole = std::floor(cycles);
  const float p = static_cast<float>(cycles - whole);
  // Odd yoyo cycles run backwards. With a duration of 0.5 and local = 0.6, cycles is 1.2, so the
  // second cycle is 0.2 in and progress is 0.8.
  return yoyo && (static_cast<std::int64_t>(whole) & 1) != 0 ? 1.0f - p : p;
}
}  // namespace

// Both halves of a record share one index. Pages are allocated one by one and never move, so a
// TweenSlot reference stays valid when a callback starts tweens and pages_ grows.
struct TweenSystem::Page {
  TweenSlot slots[kPageSize];
  TweenSlotCold cold[kPageSize];
};

TweenSystem::TweenSystem(World& world) : world_(world) {}
// Defined here because destroying the pages needs the complete Page type.
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "tweens need a world");
  return world->GetSystem<TweenSystem>();
}

TweenSystem* TweenSystem::FindCurrent() {
  World* world = World::Current();
  return world != nullptr ? world->FindSystem<TweenSystem>() : nullptr;
}

TweenSlot& TweenSystem::SlotAt(std::uint32_t index) const {
  // The high bits choose the page and the low 10 bits the place in it: index 2500 is page 2, slot
  // 452.
  return pages_[index >> kPageBits]->slots[index & (kPageSize - 1)];
}

TweenSlotCold& TweenSystem::ColdAt(std::uint32_t index) const {
  return pages_[index >> kPageBits]->cold[index & (kPageSize - 1)];
}

TweenSlot* TweenSystem::Resolve(TweenHandle h) const {
  // Serial 0 has to be turned away first, since a free record also holds 0 and would match a null
  // handle. The page check covers an index this pool has not grown to.
  if (h.serial_ == 0 || (h.index_ >> kPageBits) >= pages_.size()) return nullptr;
  TweenSlot& s = SlotAt(h.index_);
  if (s.serial != h.serial_) return nullptr;
  // A record whose target died keeps its serial until the next Step ends it, so the target is
  // checked here too.
  if (s.target && !ObjectTable::IsAlive(s.target)) return nullptr;
  return &s;
}

TweenHandle TweenSystem::HandleOf(std::uint32_t index) const {
  if (index == kNone) return {};
  return TweenHandle(index, SlotAt(index).serial);
}

// --- starting -------------------------------------------------------------------------------------------

std::uint32_t TweenSystem::Allocate(TweenTarget target, float duration) {
  // Written as a negated comparison so that NaN is caught along with negative values.
  if (!(duration >= 0.0f)) {
    Log::Warning("tween", "a tween with a negative or invalid duration runs for 0 seconds");
    duration = 0.0f;
  }
  if (free_.empty()) {
    const auto base = static_cast<std::uint32_t>(pages_.size()) * kPageSize;
    pages_.push_back(std::make_unique<Page>());
    for (std::uint32_t i = 0; i < kPageSize; ++i) pages_.back()->slots[i].index = base + i;
    // Pushed in reverse, so that the lowest index is handed out first: a second page gives 1024,
    // then 1025, and so on, which keeps neighbouring tweens close in memory.
    for (std::uint32_t i = kPageSize; i-- > 0;) free_.push_back(base + i);
  }
  const std::uint32_t index = free_.back();
  free_.pop_back();
  TweenSlot& s = SlotAt(index);
  // The new serial makes handles to the record's earlier tweens stop matching. The callables are
  // not reset here because Recycle has already emptied them.
  s.serial = NextSerial();
  s.motion = TweenMotion::Lerp;
  s.property = TweenProperty::Custom;
  s.ease = kDefaultEase;
  s.flags = 0;
  s.axes = kAxisAll;
  s.loopType = LoopType::Restart;
  s.loops = 1;
  s.duration = duration;
  s.invDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
  // With flags at 0 the tween runs on scaled time and has no delay, so it begins at the present
  // scaled time.
  s.begin = world_.GetTime().time;
  s.from = s.to = Vec4(0.0f);
  s.target = target.GetObjectId();
  s.node = nullptr;
  TweenSlotCold& c = ColdAt(index);
  c.delay = 0.0f;
  c.param = 0.0f;
  c.count = 0;
  c.seed = 0;
  order_.push_back(index);
  ++live_;
  // Link reads the target from the record, so this has to follow the assignment above. Tweens
  // without a target are in no list.
  if (s.target) Link(index);
  return index;
}

// Shared start of the node tweens. Returns kNone for a node of another world, which HandleOf turns
// into a null handle; callers must test for it before they touch the record.
std::uint32_t TweenSystem::StartNode(SceneNode& node, TweenMotion motion, TweenProperty property, const Vec4& to,
                                     float duration) {
  if (node.GetWorld() != &world_) {
    Log::Warning("tween", "'" + node.GetName() + "' is not in this world; its tween does nothing");
    return kNone;
  }
  const std::uint32_t index = Allocate(node, duration);
  TweenSlot& s = SlotAt(index);
  s.motion = motion;
  s.property = property;
  s.to = to;
  s.node = &node;
  return index;
}

TweenHandle TweenSystem::StartCustom(TweenTarget target, const Vec4& end, float duration, TweenGetter getter,
                                     TweenSetter setter, const Vec4* from) {
  // A target that is already gone gets no tween: its setter would only write to a dead object.
  if (target && !ObjectTable::IsAlive(target.GetObjectId())) return {};
  const std::uint32_t index = Allocate(target, duration);
  TweenSlot& s = SlotAt(index);
  s.to = end;
  s.setter = std::move(setter);
  ColdAt(index).getter = std::move(getter);
  // With a start value given, Begin skips the getter, which may then be empty.
  if (from != nullptr) {
    s.from = *from;
    s.flags |= kHasFrom;
  }
  return HandleOf(index);
}

TweenHandle TweenSystem::Move(SceneNode& node, const Vec3& to, float duration, Space space, AxisMask axes) {
  const auto property = space == Space::Local ? TweenProperty::LocalPosition : TweenProperty::Position;
  const std::uint32_t index = StartNode(node, TweenMotion::Lerp, property, Vec4(to, 0.0f), duration);
  // Bits outside the three axes are dropped, so that a full mask compares equal to kAxisAll in
  // WriteVector.
  if (index != kNone) SlotAt(index).axes = axes & kAxisAll;
  return HandleOf(index);
}

TweenHandle TweenSystem::Scale(SceneNode& node, const Vec3& to, float duration, AxisMask axes) {
  const std::uint32_t index =
      StartNode(node, TweenMotion::Lerp, TweenProperty::LocalScale, Vec4(to, 0.0f), duration);
  if (index != kNone) SlotAt(index).axes = axes & kAxisAll;
  return HandleOf(index);
}

TweenHandle TweenSystem::Rotate(SceneNode& node, const Vec3& eulerDegrees, float duration, Space space,
                                RotateMode mode) {
  const auto property = space == Space::Local ? TweenProperty::LocalRotation : TweenProperty::Rotation;
  // Euler keeps the end as degrees so that whole turns survive: going from 0 to 360 makes a full
  // turn, while as quaternions both ends are the same rotation and nothing would move.
  if (mode == RotateMode::Euler) {
    return HandleOf(StartNode(node, TweenMotion::Euler, property, Vec4(eulerDegrees, 0.0f), duration));
  }
  return HandleOf(
      StartNode(node, TweenMotion::Slerp, property, PackQuat(QuatFromEulerDegrees(eulerDegrees)), duration));
}

TweenHandle TweenSystem::Rotate(SceneNode& node, const Quat& to, float duration, Space space) {
  const auto property = space == Space::Local ? TweenProperty::LocalRotation : TweenProperty::Rotation;
  return HandleOf(StartNode(node, TweenMotion::Slerp, property, PackQuat(glm::normalize(to)), duration));
}

TweenHandle TweenSystem::LookAt(SceneNode& node, const Vec3& worldPoint, float duration, AxisConstraint constraint) {
  const std::uint32_t index =
      StartNode(node, TweenMotion::LookAt, TweenProperty::Rotation, Vec4(worldPoint, 0.0f), duration);
  // The point stays in `to` as given; Begin replaces it with a rotation, using where the node is
  // by then.
  if (index != kNone && constraint == AxisConstraint::Vertical) SlotAt(index).flags |= kUpright;
  return HandleOf(index);
}

TweenHandle TweenSystem::Jump(SceneNode& node, const Vec3& end, float power, int jumps, float duration,
                              Space space) {
  const auto property = space == Space::Local ? TweenProperty::LocalPosition : TweenProperty::Position;
  const std::uint32_t index = StartNode(node, TweenMotion::Jump, property, Vec4(end, 0.0f), duration);
  if (index != kNone) {
    ColdAt(index).param = power;
    // JumpHop gives no height for fewer than one jump, so the count is raised to 1.
    ColdAt(index).count = std::max(1, jumps);
  }
  return HandleOf(index);
}

namespace {
// Shakes and punches work on the node's local transform.
TweenProperty PropertyOf(TransformChannel channel) {
  switch (channel) {
    case TransformChannel::Position: return TweenProperty::LocalPosition;
    case TransformChannel::Rotation: return TweenProperty::LocalRotation;
    case TransformChannel::Scale: return TweenProperty::LocalScale;
  }
  return TweenProperty::LocalPosition;
}
}  // namespace

TweenHandle TweenSystem::Shake(SceneNode& node, TransformChannel channel, float duration, const Vec3& strength,
                               float vibrato, float randomness, bool fadeOut, ShakeMode mode) {
  const std::uint32_t index =
      StartNode(node, TweenMotion::Shake, PropertyOf(channel), Vec4(strength, 0.0f), duration);
  if (index == kNone) return {};
  TweenSlot& s = SlotAt(index);
  TweenSlotCold& c = ColdAt(index);
  c.count = tween_shapes::SegmentsFor(vibrato, duration);
  c.param = randomness;
  // Drawn once per tween and kept, so all frames and all loop cycles sample the same set of
  // swings.
  c.seed = Random::NextUInt();
  if (fadeOut) s.flags |= kFadeOut;
  if (mode == ShakeMode::FullRandom) s.flags |= kFullRandom;
  return HandleOf(index);
}

TweenHandle TweenSystem::Punch(SceneNode& node, TransformChannel channel, const Vec3& punch, float duration,
                               float vibrato, float elasticity) {
  const std::uint32_t index = StartNode(node, TweenMotion::Punch, PropertyOf(channel), Vec4(punch, 0.0f), duration);
  if (index == kNone) return {};
  TweenSlotCold& c = ColdAt(index);
  c.count = tween_shapes::SegmentsFor(vibrato, duration);
  // The same cold field holds randomness for a shake; the motion tells Apply which meaning to use.
  c.param = elasticity;
  return HandleOf(index);
}

// --- stepping -------------------------------------------------------------------------------------------

void TweenSystem::Step(FrameStage, float) {
  const TimeState& t = world_.GetTime();
  const double clocks[2] = {t.time, t.unscaledTime};
  // Records started by callbacks during the walk are appended past `count` and wait for the next frame.
  const std::size_t count = order_.size();
  // Survivors are moved down in place: if the second of three tweens ends, order_ becomes first,
  // third and kept is 2. The walk goes by position, not iterator, because a callback may append to
  // order_ and reallocate it.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    TweenSlot& s = SlotAt(index);
    // The serial is tested first: a tween killed since the last Step, or earlier in this walk,
    // must not be stepped, only recycled.
    if (s.serial != 0 && StepOne(s, clocks)) {
      order_[kept++] = index;
    } else {
      Recycle(index);
    }
  }
  // Only the gap between kept and count is removed. Tweens appended during the walk slide down
  // behind the survivors, so start order is preserved.
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept),
               order_.begin() + static_cast<std::ptrdiff_t>(count));
}

inline bool TweenSystem::StepOne(TweenSlot& s, const double* clocks) {
  // The common case inline: started, a single cycle, not at its end yet, its target (if any) alive.
  const double local = clocks[s.flags & kUnscaled] - s.begin;
  if ((s.flags & kStarted) == 0 || s.loops != 1 || local + kTimeEpsilon >= s.duration ||
      (s.target && !ObjectTable::IsAlive(s.target))) {
    return Advance(s, clocks);
  }
  // At 0.125 s into a 0.5 s tween, invDuration is 2 and p is 0.25.
  const float p = static_cast<float>(local) * s.invDuration;
  if (s.motion == TweenMotion::Lerp && s.property == TweenProperty::Custom) {
    s.setter(glm::mix(s.from, s.to, EvaluateEase(s.ease, p)));
  } else {
    Apply(s, p, false);
  }
  return s.serial != 0;  // its setter may have killed it
}

bool TweenSystem::Advance(TweenSlot& s, const double* clocks) {
  // Checked before anything else, since s.node is only valid while the target lives. The
  // completion callback does not run.
  if (s.target && !ObjectTable::IsAlive(s.target)) {
    End(s, false);
    return false;
  }
  double local = clocks[s.flags & kUnscaled] - s.begin;
  // Still in its delay: keep it in the walk without reading or writing a value.
  if (local < -kTimeEpsilon) return true;
  // The epsilon can let a tween start slightly early; the clamp keeps its progress from going
  // below zero. Time past the delay is not lost: a frame that lands 0.02 s after it starts the
  // tween 0.02 s in.
  local = std::max(local, 0.0);
  // Remembered because the getter and setter below may kill this tween, which sets the serial to
  // 0. Going on after that would end it twice and count live_ down twice.
  const std::uint32_t serial = s.serial;
  if ((s.flags & kStarted) == 0) {
    Begin(s);
    if (s.serial != serial) return false;  // its getter killed it
  }
  bool done;
  const float p = Progress(s, local, done);
  Apply(s, p, done);
  if (s.serial != serial) return false;  // its setter killed it
  if (!done) return true;
  End(s, true);
  return false;
}

void TweenSystem::Begin(TweenSlot& s) {
  // Set before the getter runs, so that a completing Kill from inside the getter does not enter
  // Begin again.
  s.flags |= kStarted;
  const bool given = (s.flags & kHasFrom) != 0;
  const bool relative = (s.flags & kRelative) != 0;
  switch (s.motion) {
    case TweenMotion::Lerp:
      if (!given) {
        s.from = s.property == TweenProperty::Custom ? ColdAt(s.index).getter() : Vec4(ReadVector(s), 0.0f);
      }
      // From here on `to` is absolute: a start of 3 with a relative end of 2 becomes 5.
      if (relative) s.to += s.from;
      break;
    case TweenMotion::Slerp:
      if (!given) s.from = PackQuat(ReadRotation(s));
      // Multiplying on the right applies the offset in the start rotation's own axes; normalizing
      // removes the drift of the product.
      if (relative) s.to = PackQuat(glm::normalize(UnpackQuat(s.from) * UnpackQuat(s.to)));
      break;
    case TweenMotion::Euler:
      if (!given) s.from = Vec4(EulerDegreesFromQuat(ReadRotation(s)), 0.0f);
      if (relative) s.to += s.from;
      break;
    case TweenMotion::LookAt: {
      s.from = PackQuat(ReadRotation(s));
      Vec3 direction = Vec3(s.to) - s.node->GetPosition();
      if ((s.flags & kUpright) != 0) direction.y = 0.0f;
      // With the point at the node's own position, or straight above or below it for an upright
      // look-at, there is no direction to face, so the tween holds the present rotation.
      s.to = glm::length(direction) > 1e-6f ? PackQuat(LookRotation(direction)) : s.from;
      break;
    }
    case TweenMotion::Shake:
    case TweenMotion::Punch:
      // The start is the centre of the swings, and for these motions `to` stays an amplitude, so
      // the relative flag has no effect.
      s.from = IsRotation(s.property) ? PackQuat(ReadRotation(s)) : Vec4(ReadVector(s), 0.0f);
      break;
    case TweenMotion::Jump:
      s.from = Vec4(ReadVector(s), 0.0f);
      if (relative) s.to += s.from;
      break;
  }
}

void TweenSystem::Apply(TweenSlot& s, float p, bool atEnd) {
  // At the end, the value is set exactly (no easing round-off): shakes and punches land on their start.
  const float e = atEnd ? p : EvaluateEase(s.ease, p);
  // At the end p is exactly 0 or 1, so this picks `from` after an even number of yoyo cycles and
  // `to` otherwise.
  const Vec4& endpoint = p >= 1.0f ? s.to : s.from;
  switch (s.motion) {
    case TweenMotion::Lerp: {
      const Vec4 v = atEnd ? endpoint : glm::mix(s.from, s.to, e);
      if (s.property == TweenProperty::Custom) {
        s.setter(v);
      } else {
        WriteVector(s, Vec3(v));
      }
      break;
    }
    case TweenMotion::Slerp:
    // Begin has already turned the look-at point into a rotation, so both motions interpolate
    // alike.
    case TweenMotion::LookAt:
      WriteRotation(s, atEnd ? UnpackQuat(endpoint) : tween_shapes::Slerp(UnpackQuat(s.from), UnpackQuat(s.to), e));
      break;
    case TweenMotion::Euler:
      // The angles are blended before the conversion, which is what allows turns beyond 180
      // degrees.
      WriteRotation(s, QuatFromEulerDegrees(Vec3(atEnd ? endpoint : glm::mix(s.from, s.to, e))));
      break;
    case TweenMotion::Shake:
    case TweenMotion::Punch: {
      Vec3 offset(0.0f);
      // When the tween ends the offset stays zero, so the stored start value is written whatever p
      // is.
      if (!atEnd) {
        const TweenSlotCold& c = ColdAt(s.index);
        const ShakeMode mode = (s.flags & kFullRandom) != 0 ? ShakeMode::FullRandom : ShakeMode::Harmonic;
        offset = s.motion == TweenMotion::Shake
                     ? tween_shapes::ShakeOffset(Vec3(s.to), c.count, c.param, (s.flags & kFadeOut) != 0, mode,
                                                 c.seed, p, s.ease)
                     : tween_shapes::PunchOffset(Vec3(s.to), c.count, c.param, p, s.ease);
      }
      if (IsRotation(s.property)) {
        const Quat start = UnpackQuat(s.from);
        // On the rotation channel the offset is Euler degrees, applied on top of the start
        // rotation.
        WriteRotation(s, atEnd ? start : glm::normalize(start * QuatFromEulerDegrees(offset)));
      } else {
        // Added to the stored start, not to the present value, so offsets do not pile up from
        // frame to frame.
        WriteVector(s, Vec3(s.from) + offset);
      }
      break;
    }
    case TweenMotion::Jump: {
      Vec3 v = Vec3(atEnd ? endpoint : glm::mix(s.from, s.to, e));
      // The hop uses the eased progress, like the path itself, so hops stay evenly spaced along
      // the path under any easing.
      if (!atEnd) v.y += ColdAt(s.index).param * tween_shapes::JumpHop(e, ColdAt(s.index).count);
      WriteVector(s, v);
      break;
    }
  }
}

// Writes the start value in the form its motion stores it: plain components for Lerp, a packed
// quaternion for Slerp, degrees for Euler.
void TweenSystem::WriteFrom(TweenSlot& s) {
  switch (s.motion) {
    case TweenMotion::Lerp:
      if (s.property == TweenProperty::Custom) {
        s.setter(s.from);
      } else {
        WriteVector(s, Vec3(s.from));
      }
      break;
    case TweenMotion::Slerp: WriteRotation(s, UnpackQuat(s.from)); break;
    case TweenMotion::Euler: WriteRotation(s, QuatFromEulerDegrees(Vec3(s.from))); break;
    default: break;
  }
}

// --- ending ---------------------------------------------------------------------------------------------

void TweenSystem::End(TweenSlot& s, bool complete) {
  // The bookkeeping is finished before the callback runs, so the callback sees this tween as
  // inactive and can start or kill others. The record is not recycled here, because its setter may
  // still be on the call stack.
  Unlink(s);
  s.serial = 0;
  --live_;
  TweenSlotCold& c = ColdAt(s.index);
  if (complete && c.onComplete) {
    // Moved out first: the callback may kill everything, which must not destroy the running callable.
    TweenCallback callback = std::move(c.onComplete);
    callback();
  }
}

void TweenSystem::Kill(TweenHandle h, bool complete) {
  TweenSlot* s = Resolve(h);
  if (s == nullptr) return;
  if (complete) {
    // A tween killed during its delay has no start value yet and may hold a relative end or a
    // look-at point; Begin resolves them so that the jump lands where the full run would have.
    if ((s->flags & kStarted) == 0) Begin(*s);
    // The getter in Begin and the setter in Apply may kill this very tween; a changed serial means
    // End has been done already.
    if (s->serial != h.serial_) return;
    Apply(*s, EndProgress(*s), true);
    if (s->serial != h.serial_) return;
  }
  End(*s, complete);
}

std::size_t TweenSystem::KillTweens(TweenTarget target, bool complete) {
  const ObjectId id = target.GetObjectId();
  TweenTargetIndex::Entry* entry = targets_.Find(id);
  if (entry == nullptr) return 0;
  std::size_t killed = 0;
  // A dead target takes the quick way even when completion is asked for, as its node must not be
  // written any more. No callbacks run on this path.
  if (!complete || !ObjectTable::IsAlive(id)) {
    for (std::uint32_t i = entry->head; i != kNone;) {
      TweenSlotCold& c = ColdAt(i);
      SlotAt(i).serial = 0;
      // The next index is read before the links are cleared. The whole list is dropped afterwards,
      // so no record is unlinked singly.
      i = c.targetNext;
      c.targetPrev = c.targetNext = kNone;
      --live_;
      ++killed;
    }
    targets_.Erase(id);
    return killed;
  }
  // Completion callbacks may start or kill tweens of this target: mark the present ones, then complete
  // marked ones until none is left.
  for (std::uint32_t i = entry->head; i != kNone; i = ColdAt(i).targetNext) {
    SlotAt(i).flags |= kMarked;
    ++killed;
  }
  for (;;) {
    // Looked up afresh on each round, because the previous callback may have changed or erased the
    // list. Tweens it started carry no mark, as Allocate clears the flags, so they are left
    // running.
    entry = targets_.Find(id);
    if (entry == nullptr) break;
    std::uint32_t i = entry->head;
    while (i != kNone && (SlotAt(i).flags & kMarked) == 0) i = ColdAt(i).targetNext;
    if (i == kNone) break;
    // Cleared before the kill, so that each round uses up one mark and the loop ends even if Kill
    // returns early because the target has died.
    SlotAt(i).flags &= static_cast<std::uint8_t>(~kMarked);
    Kill(HandleOf(i), true);
  }
  // Counts the tweens marked at the outset, including those that a callback killed before their
  // turn.
  return killed;
}

// Ends all tweens without completing them. The indices stay in order_ because a callback may call
// this while Step is walking it; Step then recycles them.
void TweenSystem::KillAll() {
  for (const std::uint32_t index : order_) {
    TweenSlot& s = SlotAt(index);
    if (s.serial == 0) continue;
    s.serial = 0;
    ColdAt(index).targetPrev = ColdAt(index).targetNext = kNone;
  }
  targets_.Clear();
  live_ = 0;
}

// Walks the target's list, so the cost grows with its length. Tweens still in their delay count
// too.
std::size_t TweenSystem::CountTweens(TweenTarget target) const {
  const TweenTargetIndex::Entry* entry = targets_.Find(target.GetObjectId());
  std::size_t n = 0;
  for (std::uint32_t i = entry != nullptr ? entry->head : kNone; i != kNone; i = ColdAt(i).targetNext) ++n;
  return n;
}

void TweenSystem::OnWorldEnding() {
  KillAll();
  // Recycles at once instead of waiting for a Step, which releases whatever the callables
  // captured.
  for (const std::uint32_t index : order_) Recycle(index);
  order_.clear();
}

// --- target lists ---------------------------------------------------------------------------------------

void TweenSystem::Link(std::uint32_t index) {
  TweenSlotCold& c = ColdAt(index);
  TweenTargetIndex::Entry& entry = targets_.FindOrInsert(SlotAt(index).target);
  // Appended at the tail, so a target's tweens are killed in the order they were started.
  c.targetPrev = entry.tail;
  c.targetNext = kNone;
  if (entry.tail != kNone) {
    ColdAt(entry.tail).targetNext = index;
  } else {
    entry.head = index;
  }
  entry.tail = index;
}

// Joins the neighbours around the record: taking B out of A, B, C links A with C, and a missing
// neighbour means the entry's head or tail moves instead.
void TweenSystem::Unlink(TweenSlot& s) {
  if (!s.target) return;
  TweenTargetIndex::Entry* entry = targets_.Find(s.target);
  ENGINE_ASSERT(entry != nullptr, "a live tween missing from its target's list");
  TweenSlotCold& c = ColdAt(s.index);
  if (c.targetPrev != kNone) {
    ColdAt(c.targetPrev).targetNext = c.targetNext;
  } else {
    entry->head = c.targetNext;
  }
  if (c.targetNext != kNone) {
    ColdAt(c.targetNext).targetPrev = c.targetPrev;
  } else {
    entry->tail = c.targetPrev;
  }
  c.targetPrev = c.targetNext = kNone;
  // Empty entries are removed, so a target without tweens has none. Entry pointers obtained before
  // this call must not be used after it.
  if (entry->head == kNone) targets_.Erase(s.target);
}

// The record must have ended and must leave order_ with this call; otherwise its index could be
// handed out while still in use. Resetting the callables destroys what they captured, and the
// serial stays 0 until Allocate sets a new one.
void TweenSystem::Recycle(std::uint32_t index) {
  TweenSlot& s = SlotAt(index);
  s.setter.Reset();
  ColdAt(index).getter.Reset();
  ColdAt(index).onComplete.Reset();
  s.node = nullptr;
  s.target = {};
  free_.push_back(index);
}

}  // namespace engine
