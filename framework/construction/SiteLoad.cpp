/*
 * Answers whether a rebuild is under way from one shared state: the frame of the last rebuild and
 * a count of open scopes, so scopes may nest.
 */
#include "framework/construction/SiteLoad.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace isles::SiteLoad {
namespace {

struct State {
  bool rebuilt = false;
  std::uint64_t lastRebuildFrame = 0;
  int openScopes = 0;
};

State& Current() {
  static State state;
  return state;
}

// A new world starts with no rebuild behind it.
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { Current() = State{}; });
  return true;
}();

}  // namespace

void NoteRebuild() {
  State& state = Current();
  state.rebuilt = true;
  state.lastRebuildFrame = engine::Time::FrameCount();
}

bool InProgress() {
  const State& state = Current();
  if (state.openScopes > 0) return true;
  // A rebuild in frame 10 counts in frames 10 and 11, not 12. Without `rebuilt`, the initial 0
  // would make frames 0 and 1 count too.
  return state.rebuilt && engine::Time::FrameCount() <= state.lastRebuildFrame + 1;
}

Scope::Scope() { ++Current().openScopes; }
Scope::~Scope() { --Current().openScopes; }

}  // namespace isles::SiteLoad
