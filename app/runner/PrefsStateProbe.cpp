/*
 * Reads the game's state from stored prefs, with defaults for keys not yet written, and turns
 * world directions into stick directions.
 */
#include "app/runner/StateProbe.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace isles {

int PrefsStateProbe::Money(engine::World&) const { return engine::Prefs::GetInt("money", 30); }
int PrefsStateProbe::Island(engine::World&) const { return engine::Prefs::GetInt("island", 1); }
int PrefsStateProbe::Ticket(engine::World&) const { return engine::Prefs::GetInt("ticket", 0); }

engine::SceneNode* PrefsStateProbe::Player(engine::World& world) const { return world.FindWithTag("Player"); }

std::optional<engine::Vec2> PrefsStateProbe::StickToward(engine::World& world,
                                                         const engine::Vec3& worldDirection) const {
  const engine::Vec2 flat(worldDirection.x, worldDirection.z);
  const float length = std::sqrt(flat.x * flat.x + flat.y * flat.y);
  // Written as a negation so that a NaN length also gives a zero stick. A direction of (3, 5, 4)
  // has length 5 and becomes (0.6, 0.8).
  if (!(length > 1e-6f)) return engine::Vec2(0.0f);
  return flat / length;
}

}  // namespace isles
