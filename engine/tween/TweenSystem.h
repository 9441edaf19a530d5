#pragma once
// TweenSystem: the tweens of one world, stepped at the tween stage of each frame (after delayed calls).
// Made on first use by World::GetSystem<TweenSystem>(); the world owns it. Game code usually goes through
// the shortcuts in Tweens.h.
//
// Records are pooled in fixed pages (they never move, so callbacks may start and kill tweens freely);
// starting and stepping allocate nothing once the pool has grown to the peak count. Tweens step in start
// order, so callbacks of tweens completing in the same frame run in start order. A tween started during the
// step waits for the next frame. A killed tween's record is recycled at the next step.
//
// Setter tweens are the extension point for other modules (UI anchored position, size, fill, colour...):
//   tweens.To(image, [ref = Ref<ImageElement>(image)] { return ref->GetFillAmount(); },
//             [ref = Ref<ImageElement>(image)](float v) { ref->SetFillAmount(v); }, 1.0f, 0.3f);
// Values are float, Vec2, Vec3 or Vec4 (colours). The getter runs once, when the tween starts; the setter
// every step. Each callable must fit 40 bytes (capture a Ref or a pointer). The target is only an identity:
// KillTweens(target) finds the tween, and the tween dies silently once the target is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTargetIndex.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SceneNode;
class World;
struct TweenSlot;
struct TweenSlotCold;
enum class TweenMotion : std::uint8_t;
enum class TweenProperty : std::uint8_t;

template <class T>
struct TweenValue {
  static_assert(sizeof(T) == 0, "tweened values are float, Vec2, Vec3 or Vec4");
};
template <>
struct TweenValue<float> {
  static Vec4 Pack(float v) { return Vec4(v, 0, 0, 0); }
  static float Unpack(const Vec4& v) { return v.x; }
};
template <>
struct TweenValue<Vec2> {
  static Vec4 Pack(const Vec2& v) { return Vec4(v, 0, 0); }
  static Vec2 Unpack(const Vec4& v) { return Vec2(v); }
};
template <>
struct TweenValue<Vec3> {
  static Vec4 Pack(const Vec3& v) { return Vec4(v, 0); }
  static Vec3 Unpack(const Vec4& v) { return Vec3(v); }
};
template <>
struct TweenValue<Vec4> {
  static Vec4 Pack(const Vec4& v) { return v; }
  static Vec4 Unpack(const Vec4& v) { return v; }
};

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current world's system, made on first use; no world alive is a programming error.
  static TweenSystem& Current();
  static TweenSystem* FindCurrent();

  // --- node transforms (the node is the target) ---------------------------------------------------------
  TweenHandle Move(SceneNode& node, const Vec3& to, float duration, Space space = Space::World,
                   AxisMask axes = kAxisAll);
  TweenHandle Scale(SceneNode& node, const Vec3& to, float duration, AxisMask axes = kAxisAll);
  TweenHandle Rotate(SceneNode& node, const Vec3& eulerDegrees, float duration, Space space = Space::World,
                     RotateMode mode = RotateMode::Shortest);
  TweenHandle Rotate(SceneNode& node, const Quat& to, float duration, Space space = Space::World);
  // Turns the node's world rotation to face `worldPoint` (direction taken when the tween starts).
  TweenHandle LookAt(SceneNode& node, const Vec3& worldPoint, float duration,
                     AxisConstraint constraint = AxisConstraint::None);
  TweenHandle Jump(SceneNode& node, const Vec3& end, float power, int jumps, float duration,
                   Space space = Space::World);
  // Shakes and punches swing the local value and end exactly on it (shapes: TweenShapes.h).
  TweenHandle Shake(SceneNode& node, TransformChannel channel, float duration, const Vec3& strength,
                    float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true,
                    ShakeMode mode = ShakeMode::Harmonic);
  TweenHandle Punch(SceneNode& node, TransformChannel channel, const Vec3& punch, float duration,
                    float vibrato = 10.0f, float elasticity = 1.0f);

  // --- values through a setter ----------------------------------------------------------------------------
  template <class T, class Get, class Set>
  TweenHandle To(TweenTarget target, Get&& get, Set&& set, const T& end, float duration) {
    using V = TweenValue<T>;
    return StartCustom(target, V::Pack(end), duration,
                       TweenGetter([g = std::forward<Get>(get)]() mutable { return V::Pack(static_cast<T>(g())); }),
                       TweenSetter([s = std::forward<Set>(set)](const Vec4& v) mutable { s(V::Unpack(v)); }),
                       nullptr);
  }
  template <class T, class Set>
  TweenHandle FromTo(TweenTarget target, const T& from, const T& end, float duration, Set&& set) {
    using V = TweenValue<T>;
    const Vec4 start = V::Pack(from);
    return StartCustom(target, V::Pack(end), duration, TweenGetter(),
                       TweenSetter([s = std::forward<Set>(set)](const Vec4& v) mutable { s(V::Unpack(v)); }),
                       &start);
  }

  // --- control --------------------------------------------------------------------------------------------
  // Stops every tween of `target` (with `complete`: each jumps to its end and runs its callback first).
  // Returns how many were running.
  std::size_t KillTweens(TweenTarget target, bool complete = false);
  void KillAll();
  std::size_t CountTweens(TweenTarget target) const;
  // Tweens waiting for their delay or running (those whose target just went drop out at the next step).
  std::size_t ActiveCount() const { return live_; }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Tweens; }
  void Step(FrameStage stage, float dt) override;
  void OnWorldEnding() override;

 private:
  friend class TweenHandle;
  struct Page;

  TweenSlot& SlotAt(std::uint32_t index) const;
  TweenSlotCold& ColdAt(std::uint32_t index) const;
  TweenSlot* Resolve(TweenHandle handle) const;
  std::uint32_t Allocate(TweenTarget target, float duration);
  TweenHandle HandleOf(std::uint32_t index) const;
  // The new record's index, or kNone (logged) when the node is not in this world.
  std::uint32_t StartNode(SceneNode& node, TweenMotion motion, TweenProperty property, const Vec4& to,
                          float duration);
  TweenHandle StartCustom(TweenTarget target, const Vec4& end, float duration, TweenGetter getter,
                          TweenSetter setter, const Vec4* from);

  bool StepOne(TweenSlot& slot, const double* clocks);  // false once the tween has ended
  bool Advance(TweenSlot& slot, const double* clocks);  // StepOne's general case
  void Begin(TweenSlot& slot);
  void Apply(TweenSlot& slot, float progress, bool atEnd);
  void WriteFrom(TweenSlot& slot);
  void End(TweenSlot& slot, bool complete);
  void Kill(TweenHandle handle, bool complete);
  void Link(std::uint32_t index);
  void Unlink(TweenSlot& slot);
  void Recycle(std::uint32_t index);

  static constexpr std::uint32_t kNone = TweenTargetIndex::kNone;

  World& world_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // every record not yet recycled, in start order
  TweenTargetIndex targets_;
  std::size_t live_ = 0;
};

}  // namespace engine
