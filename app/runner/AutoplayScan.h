#pragma once
// AutoplayScan: reads a running world into an AutoplayView — the game player's state and every active place
// the bot may walk to, found by component (trees and rocks, markets, factory transfer points, pay-in points,
// upgrade zones, characters to rescue, Segway pick-ups). It changes nothing in the world. A scan walks the
// whole scene, so the bot runs it a few times a second, not every frame.
#include "app/runner/AutoplayView.h"

namespace engine {
class World;
}

namespace isles {

class AutoplayScan {
 public:
  // False when the world has no game player (the view is left empty).
  static bool Read(engine::World& world, AutoplayView& view);
};

}  // namespace isles
