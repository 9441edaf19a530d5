#pragma once
// Delayed and repeating calls of components (Invoke, InvokeRepeating), on scaled time. They keep running
// while the owner's node is inactive and end when cancelled or when the owner is destroyed.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class World;

class DelayedCalls {
 public:
  explicit DelayedCalls(World& world) : world_(world) {}

  void Add(Component& owner, DelayedCall call, float delay, float period, bool repeating);
  void CancelAll(Component& owner);
  // Runs every call that is due; calls added meanwhile wait for the next frame.
  void Run();

 private:
  struct Entry {
    Component* owner;  // valid while live: an owner cancels its calls before it goes
    double due;
    float period;
    bool repeating;
    bool live;
    DelayedCall call;
  };
  World& world_;
  std::vector<Entry> entries_;
  std::size_t dead_ = 0;
};

}  // namespace engine
