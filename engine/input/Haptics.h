#pragma once
// Haptics: the device's vibration patterns behind one on/off switch (the player's vibration setting).
// A pattern asked for while the switch is off is dropped. Played patterns are counted, so tests and the
// stats line can see them, and raised on `played` for the front end to render (a rumble, or nothing).
// One per world, made on first use by World::GetSystem<Haptics>(); the switch starts on.
#include <cstdint>

#include "engine/core/WorldSystem.h"
#include "engine/routine/Event.h"

namespace engine {

class World;

enum class HapticPattern : std::uint8_t { LightTap, Failure };

class Haptics final : public WorldSystem {
 public:
  explicit Haptics(World& world) {}
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  static Haptics& Current();

  void LightTap() { Play(HapticPattern::LightTap); }
  void Failure() { Play(HapticPattern::Failure); }
  void Play(HapticPattern pattern);

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

  int LightTapCount() const { return lightTaps_; }
  int FailureCount() const { return failures_; }
  // Patterns dropped because the switch was off.
  int SuppressedCount() const { return suppressed_; }

  Event<HapticPattern> played;

  bool RunsAt(FrameStage) const override { return false; }
  void Step(FrameStage, float) override {}

 private:
  bool enabled_ = true;
  int lightTaps_ = 0;
  int failures_ = 0;
  int suppressed_ = 0;
};

}  // namespace engine
