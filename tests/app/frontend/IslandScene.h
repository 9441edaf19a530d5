#pragma once
// A small scene in the game's look for the front-end tests: two low-poly islands with trees, rocks, a hut,
// a money pile with a tiled note texture, the player, a sparkle effect, a world-space progress ring and a
// screen overlay with a money counter and a button.
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"

namespace frontendtest {

struct IslandScene {
  engine::TextLabel* moneyText = nullptr;  // white text on a dark panel, top left
};

IslandScene BuildIslandScene(engine::World& world);

}  // namespace frontendtest
