/*
 * Keeps pending calls in one vector and runs the due ones in the order they were added, not by due
 * time. Cancelled and finished entries are only marked dead, so indices hold while Run walks; Run
 * erases them at its end.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void DelayedCalls::Add(Component& owner, DelayedCall call, float delay, float period, bool repeating) {
  entries_.push_back(
      {&owner, world_.GetTime().time + std::max(0.0f, delay), period, repeating, true, std::move(call)});
  ++owner.liveInvokes_;
}

void DelayedCalls::CancelAll(Component& owner) {
  if (owner.liveInvokes_ == 0) return;
  for (Entry& e : entries_) {
    if (e.live && e.owner == &owner) {
      e.live = false;
      e.call.Reset();
      ++dead_;
    }
  }
  owner.liveInvokes_ = 0;
}

void DelayedCalls::Run() {
  const double now = world_.GetTime().time + 1e-6;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].live || entries_[i].due > now) continue;
    // The call may add entries (moving the vector), so run a copy.
    DelayedCall call = entries_[i].call;
    // The entry is settled before call() runs, since a call that adds entries may leave this
    // reference dangling.
    Entry& e = entries_[i];
    if (e.repeating) {
      // With period 0.5, due 1.0 and now 3.2, due becomes 1.5, still past, so it moves to 3.7.
      e.due += std::max(e.period, 1e-4f);
      if (e.due <= now) e.due = now + e.period;  // never run a backlog of missed periods in one frame
    } else {
      e.live = false;
      e.call.Reset();
      --e.owner->liveInvokes_;
      ++dead_;
    }
    call();
  }
  if (dead_ > 32 && dead_ * 2 > entries_.size()) {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    dead_ = 0;
  }
}

}  // namespace engine
