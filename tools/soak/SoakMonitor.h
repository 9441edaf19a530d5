#pragma once
// SoakMonitor: watches a long run of the game for the faults that only show with time. It is read-only: it
// samples the world and never changes it.
//  - Products: every product item is followed by its object id from its first sighting to its end. An item
//    held by two containers at once is duplicated; one outside every container that has not moved for a
//    minute (and is no pick-up lying in the world) is lost. Items that end are sold when a seller held them
//    last, used otherwise (converters, build sites, and the flights into them).
//  - Money: the balance of every frame, and the sums of its rises (earned) and falls (spent); it must never
//    go below zero.
//  - Actors: one that has moved once and then stays within half a metre for five minutes while standing in
//    no queue is stuck, unless its own manager says it has nothing to do all that while: an employee that is
//    free while its crew offers no job, a banker whose houses hold nothing to collect. Such an actor waits
//    for work where it last stopped (a crew's line is a place, not a queue).
//  - Memory: live engine objects and heap bytes, for the hourly lines.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace soak {

struct ProductFigures {
  long made = 0, sold = 0, used = 0, held = 0, loose = 0;
};

struct MemoryFigures {
  std::size_t liveObjects = 0;
  std::size_t liveComponents = 0;
  long long heapBytes = -1;  // -1 when the allocator cannot say (sanitizer builds)
};

class SoakMonitor {
 public:
  static constexpr double kLostAfter = 60.0;    // simulated seconds loose and still
  static constexpr double kStuckAfter = 300.0;  // simulated seconds without moving
  static constexpr float kMoved = 0.5f;         // metres

  // Every frame: the money balance.
  void AfterFrame(engine::World& world, double seconds);
  // A few times a second: products and actors (a walk over the scene).
  void Sample(engine::World& world, double seconds);

  ProductFigures Products() const { return products_; }
  MemoryFigures Memory(engine::World& world) const;
  long long MoneyEarned() const { return earned_; }
  long long MoneySpent() const { return spent_; }
  int Money() const { return money_; }
  int StartMoney() const { return startMoney_; }
  int ActorCount() const { return static_cast<int>(actors_.size()); }
  // Every fault found so far, one line each, with the simulated time it was found.
  const std::vector<std::string>& Violations() const { return violations_; }

 private:
  struct Item {
    bool lastHeldBySeller = false;
    bool inContainer = false;
    engine::Vec3 anchor{0.0f};
    double stillSince = 0.0;
    bool reported = false;
  };
  struct ActorTrack {
    engine::Vec3 anchor{0.0f};
    double stillSince = 0.0;
    bool everMoved = false;
    bool reported = false;
  };
  void Report(double seconds, const std::string& what);
  void FindActorsWaitingForWork(engine::World& world);

  std::unordered_map<engine::ObjectId, Item> items_;
  std::unordered_map<engine::ObjectId, ActorTrack> actors_;
  std::unordered_set<engine::ObjectId> seen_;            // scratch of one sample, kept for its buckets
  std::unordered_set<engine::ObjectId> waitingForWork_;  // the same
  ProductFigures products_;
  bool started_ = false;
  int money_ = 0, startMoney_ = 0;
  long long earned_ = 0, spent_ = 0;
  std::vector<std::string> violations_;
};

}  // namespace soak
