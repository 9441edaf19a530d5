/*
 * Each request either counts as suppressed or bumps its pattern's tally and raises the event.
 */
#include "engine/input/Haptics.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

Haptics& Haptics::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "haptics used with no world alive");
  return world->GetSystem<Haptics>();
}

void Haptics::Play(HapticPattern pattern) {
  if (!enabled_) {
    ++suppressed_;
    return;
  }
  (pattern == HapticPattern::LightTap ? lightTaps_ : failures_) += 1;
  // Raised after the tally, so listeners read counts that include this pattern.
  played.Raise(pattern);
}

}  // namespace engine
