#pragma once
// What a summary of a stretch of unattended play compares: a tally of the running world taken before and
// after it. Taking one walks the scene once (containers, piles, sites); it is meant for the two ends of a
// catch-up, not for every frame.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace isles {

struct WorldTally {
  std::map<std::string, std::uint64_t> generated;  // products made so far in this world, by kind
  long long pileMoney = 0;                         // money lying in the money piles
  long long balance = 0;                           // the player's money
  std::set<std::string> built;                     // built sites, by caption
  std::set<std::string> full;                      // building containers with no room left, by name
};

WorldTally TallyWorld(engine::World& world);

// What happened between two tallies of one world.
struct OfflineSummary {
  double seconds = 0.0;                       // simulated
  double plannedSeconds = 0.0;                // the time away that was to be simulated
  bool skipped = false;                       // the player cut it short
  std::map<std::string, std::uint64_t> made;  // kinds with at least one made
  long long pileMoney = 0;                    // in the piles at the end
  long long pileMoneyGained = 0;              // of which new (negative when bankers took more than came in)
  long long balanceGained = 0;
  std::vector<std::string> built;   // sites built meanwhile, sorted
  std::vector<std::string> filled;  // containers that filled up meanwhile, sorted
};

OfflineSummary Compare(const WorldTally& before, const WorldTally& after);

}  // namespace isles
