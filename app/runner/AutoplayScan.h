#pragma once
// AutoplayScan: reads a running world into an AutoplayView — the game player's state and every active place
// the bot may walk to, found by component (trees and rocks, markets, factory transfer points, pay-in points,
// upgrade zones, characters to rescue, Segway pick-ups, money piles, loose products). It changes nothing in
// the world.
//
// Walking the whole scene is the expensive part, so a scanner remembers what it found: the components of a
// kind the bot looks at (held by handle, so a destroyed one drops out) and the islands' unlock controllers.
// A look reads only those; the scene is walked again (inactive nodes included, so a place that is switched
// on later is already known) every kRewalkSeconds, and at the next look after Rewalk, for places that were
// made since. One scanner per world it reads; a different world starts it afresh. Seconds are the caller's
// clock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/runner/AutoplayView.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class SceneNode;
class World;
}  // namespace engine

namespace isles {

class IslandMaskController;

class AutoplayScan {
 public:
  static constexpr double kRewalkSeconds = 2.0;

  AutoplayScan() = default;
  AutoplayScan(const AutoplayScan&) = delete;
  AutoplayScan& operator=(const AutoplayScan&) = delete;

  // The view of `world` at `now`. False when the world has no game player (the view is left empty).
  bool Look(engine::World& world, double now, AutoplayView& view);
  // The next look walks the scene (something was built: new places may stand).
  void Rewalk() { walkDue_ = true; }

  // A one-off look with a fresh scanner.
  static bool Read(engine::World& world, AutoplayView& view);

  // The kind of a remembered component (which class it is), defined beside the reading.
  enum class Tag : std::uint8_t;

 private:
  struct Entry {
    engine::Ref<engine::Component> component;
    engine::SceneNode* node = nullptr;  // the component's node: valid while the component is
    Tag tag{};
    int order = 0;
    std::uint64_t islands = 0;  // bit i: under the root of islands_[i]
  };

  void Walk(engine::World& world, const engine::SceneNode& player, double now);

  engine::World* world_ = nullptr;
  bool walkDue_ = true;
  double walkedAt_ = 0.0;
  std::vector<Entry> entries_;
  std::vector<engine::Ref<IslandMaskController>> islands_;
};

}  // namespace isles
