/*
 * Runs coroutines from a table of reusable slots. Start takes over a frame and resumes it at once;
 * after each resume the routine is either parked under the wait it asked for or finished, and the
 * three Resume...Waits methods pick parked ones up again. Other lists refer to a slot by index and
 * generation, so entries of ended routines go stale instead of being searched for and removed.
 * Routine bodies can call back into the scheduler, so slot references must not be kept across a
 * resume or a frame's destruction.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

bool RoutineHandle::IsRunning() const {
  World* world = World::Current();
  return world != nullptr && world->Routines().IsRunning(*this);
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& runner, Routine routine) {
  Routine::Frame frame = routine.Release();
  if (!frame) return {};
  // The frame was created suspended, so none of the body has run when it is destroyed here.
  if (!runner.GetNode().IsInWorld() || !runner.GetNode().IsActiveInHierarchy()) {
    Log::Warning("routine", "StartRoutine on an inactive runner '" + runner.GetName() + "' starts nothing");
    frame.destroy();
    return {};
  }
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.frame = frame;
  slot.runner = &runner;
  slot.live = true;
  slot.running = false;
  slot.stopRequested = false;
  // Taken before Resume, which may move slots_ or end the routine at once. In the latter case the
  // caller gets a handle that already reports not running.
  const RoutineHandle handle{index, slot.generation};
  order_.push_back({index, slot.generation});
  ++live_;
  ++runner.liveRoutines_;
  Resume(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h.generation != 0 && h.index < slots_.size() && slots_[h.index].live &&
         slots_[h.index].generation == h.generation;
}

bool RoutineScheduler::IsCurrent(const Entry& e) const {
  return slots_[e.index].live && slots_[e.index].generation == e.generation;
}

// A suspended routine is destroyed right here, but one whose body is on the call stack cannot be,
// so it is only marked and Resume finishes it. Until then IsRunning still reports true for it. The
// null check on the runner keeps a second Stop from lowering the count twice.
void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Slot& slot = slots_[h.index];
  if (slot.running) {
    // It ends at its next wait. Release the runner now: the runner may be gone by then.
    slot.stopRequested = true;
    if (slot.runner != nullptr) --slot.runner->liveRoutines_;
    slot.runner = nullptr;
  } else {
    Finish(h.index);
  }
}

void RoutineScheduler::StopAllOf(Component& runner) {
  if (runner.liveRoutines_ == 0) return;
  for (const Entry& e : order_) {
    if (!IsCurrent(e) || slots_[e.index].runner != &runner) continue;
    Stop({e.index, e.generation});
    if (runner.liveRoutines_ == 0) break;
  }
}

void RoutineScheduler::StopAll() {
  // Walks by index with a copied entry, because cleanup in a destroyed frame may start routines
  // and grow order_. Those are reached by the same loop.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const Entry e = order_[i];
    if (IsCurrent(e)) Stop({e.index, e.generation});
  }
}

void RoutineScheduler::Resume(std::uint32_t index) {
  {
    Slot& slot = slots_[index];
    slot.running = true;
    slot.wait = WaitKind::None;
    // Cleared so that Park sees None, and asserts, if the body suspends on something that does not
    // set a wait.
    slot.frame.promise().wait = WaitKind::None;
    slot.frame.resume();
  }
  // The body may have started routines, so slots_ may have moved: look the slot up again.
  Slot& slot = slots_[index];
  slot.running = false;
  if (slot.frame.done() || slot.stopRequested) {
    // The exception lives in the promise, which Finish destroys, so it is copied out first. It is
    // rethrown only once the slot and counts are in order, and leaves through whoever called
    // Resume.
    std::exception_ptr failure = slot.frame.promise().exception;
    Finish(index);
    if (failure) std::rethrow_exception(failure);
    return;
  }
  Park(index);
}

void RoutineScheduler::Park(std::uint32_t index) {
  Slot& slot = slots_[index];
  const auto& p = slot.frame.promise();
  const TimeState& t = world_.GetTime();
  const Entry entry{index, slot.generation};
  slot.wait = p.wait;
  // Step 4 waits asked before this frame's step 4 may still be met this frame, except "next frame".
  const std::uint64_t sameFrame = frameWaitsDoneFrame_ == t.frameCount ? t.frameCount + 1 : t.frameCount;
  switch (p.wait) {
    case WaitKind::PhysicsStep: physicsWaits_.push_back(entry); break;
    case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(entry); break;
    case WaitKind::NextFrame: slot.eligibleFrame = t.frameCount + 1; break;
    case WaitKind::Seconds:
      // Counted from the frame time at which the routine parks: at time 2.0, a wait of 0.75 is due
      // at 2.75. The eligible frame makes even a zero wait last until the next frame.
      slot.deadline = t.time + p.seconds;
      slot.eligibleFrame = t.frameCount + 1;
      break;
    case WaitKind::RealSeconds:
      slot.deadline = t.unscaledTime + p.seconds;
      slot.eligibleFrame = t.frameCount + 1;
      break;
    // Parked in frame 10 before ResumeFrameWaits begins, the condition is tested in frame 10;
    // parked during or after that walk, in frame 11. A loop on a condition that is already true
    // therefore cannot spin within one walk.
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Routine: slot.eligibleFrame = sameFrame; break;
    case WaitKind::None:
      ENGINE_ASSERT(false, "a routine suspended without a wait (co_await something other than Wait::...)");
  }
}

void RoutineScheduler::Finish(std::uint32_t index) {
  Slot& slot = slots_[index];
  Routine::Frame frame = slot.frame;
  Component* runner = slot.runner;
  slot.live = false;
  slot.frame = {};
  slot.runner = nullptr;
  // Makes existing handles and list entries for this slot stale before it is reused. Zero is
  // skipped on wrap-around because it marks a null handle.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  --live_;
  if (runner != nullptr) --runner->liveRoutines_;
  ++deadInOrder_;
  frame.destroy();  // RAII cleanup of the body may start or stop other routines; the slot is already free
}

bool RoutineScheduler::FrameWaitSatisfied(const Slot& slot) const {
  const TimeState& t = world_.GetTime();
  // Tested first, so a predicate is not called before its eligible frame.
  if (t.frameCount < slot.eligibleFrame) return false;
  switch (slot.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return t.time + kTimeEpsilon >= slot.deadline;
    case WaitKind::RealSeconds: return t.unscaledTime + kTimeEpsilon >= slot.deadline;
    case WaitKind::Until: return slot.frame.promise().predicate();
    case WaitKind::While: return !slot.frame.promise().predicate();
    case WaitKind::Routine: return !IsRunning(slot.frame.promise().awaited);
    default: return false;
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  // Set before the walk, so that Park files conditions asked for during it under the next frame.
  frameWaitsDoneFrame_ = world_.GetTime().frameCount;
  // Routines started during the walk are appended and already ran to their first wait; they are looked at
  // but cannot be due yet.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const Entry e = order_[i];
    if (!IsCurrent(e)) continue;
    const Slot& slot = slots_[e.index];
    // Resuming a coroutine that is not suspended is undefined behaviour.
    if (slot.running) continue;
    if (slot.wait == WaitKind::PhysicsStep || slot.wait == WaitKind::EndOfFrame) continue;
    if (FrameWaitSatisfied(slot)) Resume(e.index);
  }
  // Compacting waits until the walk is over, since erasing entries would shift the ones still to
  // be visited.
  CompactOrder();
}

void RoutineScheduler::ResumeList(std::vector<Entry>& waiting, std::vector<Entry>& processing) {
  // Waits asked while this list is being resumed belong to the next occasion.
  processing.clear();
  // A routine that asks for the same wait again lands in the now empty waiting list, so it runs
  // once per call. Swapping also lets the two vectors reuse their storage.
  processing.swap(waiting);
  for (const Entry& e : processing) {
    // Stopping a routine leaves its entry in the list; the generation check drops it here, even if
    // the slot now holds another routine.
    if (IsCurrent(e) && !slots_[e.index].running) Resume(e.index);
  }
  processing.clear();
}

void RoutineScheduler::ResumePhysicsStepWaits() { ResumeList(physicsWaits_, physicsProcessing_); }
void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeList(endOfFrameWaits_, endOfFrameProcessing_); }

void RoutineScheduler::CompactOrder() {
  // Erases only with at least 64 dead entries that make up a quarter of the list: 64 of 256
  // compacts, 64 of 257 does not. The remaining entries keep their start order.
  if (deadInOrder_ < 64 || deadInOrder_ * 4 < order_.size()) return;
  std::erase_if(order_, [this](const Entry& e) { return !IsCurrent(e); });
  deadInOrder_ = 0;
}

}  // namespace engine
