#include "engine/prefs/PrefsFrameSystem.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsFrameSystem::Step(FrameStage, float) {
  PrefsStore* store = Prefs::Current();
  if (store == nullptr) return;
  store->EndFrame();
  store->Tick(world_.GetTime().unscaledDeltaTime);
}

void PrefsFrameSystem::OnWorldEnding() {
  if (PrefsStore* store = Prefs::Current()) store->EndFrame();
}

}  // namespace engine
