#pragma once
// StateProbe: how the runners read the game's state (the headless progress line, the scenario runner's
// fields, the bot) without knowing the game's classes. The game layer supplies the real one; until it does,
// PrefsStateProbe answers what the save already holds. Each read takes the world it looks into, so one probe
// serves every world a session starts (restart). A value the running game cannot give yet (no player, no
// sites) is std::nullopt, never a guess.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneNode;
class World;
}  // namespace engine

namespace isles {

class StateProbe {
 public:
  StateProbe() = default;
  StateProbe(const StateProbe&) = delete;
  StateProbe& operator=(const StateProbe&) = delete;
  virtual ~StateProbe() = default;

  virtual int Money(engine::World& world) const = 0;
  virtual int Island(engine::World& world) const = 0;
  virtual int Ticket(engine::World& world) const = 0;
  // Products on the player's back, in total and by product kind name ("Log": 3).
  virtual std::optional<int> Carried(engine::World& world) const = 0;
  virtual std::optional<std::map<std::string, int>> CarriedKinds(engine::World& world) const = 0;
  virtual std::optional<int> Capacity(engine::World& world) const = 0;
  // Build sites built so far.
  virtual std::optional<int> Built(engine::World& world) const = 0;

  // The player's node (what walk_to steers and measures from); nullptr when the scene has no player.
  virtual engine::SceneNode* Player(engine::World& world) const = 0;
  // The joystick direction that moves the player along `worldDirection` (ground plane, any length); the
  // game knows how its camera turns the stick. nullopt when nothing can steer the player.
  virtual std::optional<engine::Vec2> StickToward(engine::World& world,
                                                  const engine::Vec3& worldDirection) const = 0;
};

// Reads the player-wide values from the prefs store with the game's defaults (money 30, island 1, ticket 0);
// knows nothing else yet. Steering maps world x/z straight to stick x/y.
class PrefsStateProbe : public StateProbe {
 public:
  int Money(engine::World& world) const override;
  int Island(engine::World& world) const override;
  int Ticket(engine::World& world) const override;
  std::optional<int> Carried(engine::World& world) const override { return std::nullopt; }
  std::optional<std::map<std::string, int>> CarriedKinds(engine::World& world) const override {
    return std::nullopt;
  }
  std::optional<int> Capacity(engine::World& world) const override { return std::nullopt; }
  std::optional<int> Built(engine::World& world) const override { return std::nullopt; }
  engine::SceneNode* Player(engine::World& world) const override;
  std::optional<engine::Vec2> StickToward(engine::World& world, const engine::Vec3& worldDirection) const override;
};

}  // namespace isles
