#pragma once
// What the autoplay bot sees of a world, as plain data: the player's state and the places worth walking to.
// Places on a locked island are left out; the island's own unlock trigger stands for them.
// AutoplayScan fills it from the scene (reading only); AutoplayPlanner decides on it, so the decisions can be
// tested on hand-made views. Positions are world metres; kinds are product definition names ("Log").
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
}

namespace isles {

enum class AutoplayTargetKind {
  Resource,     // a tree or rock to stand at: `kinds` = what it throws
  Seller,       // a market: `kinds` = what it buys
  DropOff,      // a transfer point with room that takes `kinds` (a factory's input)
  PickUp,       // a transfer point that gives `kinds`; `amount` products ready
  MoneySite,    // a money pay-in point; `amount` = money still owed
  ProductSite,  // a product pay-in point; `needs` = products still owed by kind
  TicketSite,   // a ticket pay-in point; `amount` = 1 while it lets a player with a ticket in, else 0
  UpgradeZone,  // an upgrade zone; `amount` = the cheapest next level's price (-1: nothing left to buy)
  Rescue,       // a character to reach
  Segway,       // a Segway pick-up on offer
  Island,       // the unlock trigger of a locked island (walking in opens it once the way is built)
  MoneyPile,    // money lying on a pile, collected by standing on it; `amount` = money to collect
  Loose,        // a loose product that joins the stack when walked into; `kinds` = its product
};

struct AutoplayTarget {
  AutoplayTargetKind kind = AutoplayTargetKind::Resource;
  engine::Vec3 position{0.0f};
  std::vector<std::string> kinds;
  std::map<std::string, int> needs;
  int amount = 0;
  int order = 0;  // tree order in the scene: earlier sites unlock first
  engine::Ref<engine::SceneNode> node;
};

struct AutoplayPlayerView {
  engine::Vec3 position{0.0f};
  int money = 0;
  int tickets = 0;
  int carried = 0;
  int capacity = 0;
  std::map<std::string, int> carriedKinds;
  bool riding = false;  // on the Segway
};

struct AutoplayView {
  AutoplayPlayerView player;
  std::vector<AutoplayTarget> targets;
};

const char* ToString(AutoplayTargetKind kind);

}  // namespace isles
