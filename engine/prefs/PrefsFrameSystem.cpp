/*
 * Commits the frame's writes, then ticks the store with the steady-clock time since the last tick;
 * with no store installed it does nothing.
 */
#include "engine/prefs/PrefsFrameSystem.h"

#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsFrameSystem::Step(FrameStage, float) {
  PrefsStore* store = Prefs::Current();
  if (store == nullptr) return;
  store->EndFrame();
  const auto now = std::chrono::steady_clock::now();
  // The first tick has no earlier time to measure from and passes 0.
  const float passed = lastTick_ ? std::chrono::duration<float>(now - *lastTick_).count() : 0.0f;
  lastTick_ = now;
  store->Tick(passed);
}

void PrefsFrameSystem::OnWorldEnding() {
  if (PrefsStore* store = Prefs::Current()) store->EndFrame();
}

}  // namespace engine
