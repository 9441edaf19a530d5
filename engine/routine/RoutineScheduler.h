#pragma once
// The world's routine table: starts routines on runners, resumes them at their frame points, stops them.
// Owned by the World; components reach it through StartRoutine/StopRoutine.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& runner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(Component& runner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t LiveCount() const { return live_; }

  // Frame points (see World.h).
  void ResumePhysicsStepWaits();
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();

 private:
  struct Slot {
    Routine::Frame frame;
    Component* runner = nullptr;  // valid while the slot is live: a runner stops its routines before it goes
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false;  // its body is on the call stack now
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;  // a copy of the promise's, so the walk touches frames only to resume them
    std::uint64_t eligibleFrame = 0;
    double deadline = 0.0;
  };
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  bool IsCurrent(const Entry& e) const;
  void Resume(std::uint32_t index);
  void Park(std::uint32_t index);  // file the routine under the wait it just asked for
  void Finish(std::uint32_t index);
  bool FrameWaitSatisfied(const Slot& slot) const;
  void ResumeList(std::vector<Entry>& waiting, std::vector<Entry>& processing);
  void CompactOrder();

  World& world_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Entry> order_;  // every routine waiting at step 4 or elsewhere, in start order
  std::vector<Entry> physicsWaits_, physicsProcessing_;
  std::vector<Entry> endOfFrameWaits_, endOfFrameProcessing_;
  std::size_t live_ = 0;
  std::size_t deadInOrder_ = 0;
  std::uint64_t frameWaitsDoneFrame_ = 0;  // the frame whose step 4 has run
};

}  // namespace engine
