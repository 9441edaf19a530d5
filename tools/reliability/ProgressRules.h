#pragma once
// The promises a save makes to the player, as rules over two snapshots taken one after the other: money
// still owed on a site never rises (so money paid in never comes back), built and unlocked things stay so,
// levels never fall. Keys are recognised by the suffixes and prefixes the game stores them under.
#include <string>
#include <vector>

#include "SaveState.h"

namespace reliability {

enum class KeyRule {
  None,        // free to move (money, positions, piles, containers...)
  NeverRises,  // a remaining amount
  StaysSet,    // a flag that, once 1, is 1 for good
  NeverFalls,  // a level or a counter of unlocks
};

KeyRule RuleFor(const std::string& key);

// What one snapshot must hold by itself: the island counter counts each unlocked island once at most.
std::vector<std::string> ConsistencyViolations(const SaveSnapshot& snapshot);

// Every broken promise between `before` and `after`, one line each.
std::vector<std::string> ProgressViolations(const SaveSnapshot& before, const SaveSnapshot& after);

}  // namespace reliability
