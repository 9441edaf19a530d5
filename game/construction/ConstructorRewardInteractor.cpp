/*
 * Unlocks a building site once and for good. The unlock is stored as 1 under the storage key plus
 * "_unlock", and Build puts up the building and destroys this node. Load builds at once if the
 * flag is already stored; otherwise the point waits with an empty ring, which entering the trigger
 * starts to fill and the player's leaving cancels.
 */
#include "game/construction/ConstructorRewardInteractor.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"
#include "game/ui/AudioManager.h"

namespace isles {

void ConstructorRewardInteractor::Load() {
  Constructor* site = NameAfterSite("ticketsite", "ticket pay-in point");
  if (site != nullptr && !site->info.empty()) {
    if (engine::TextLabel* label = infoText.Get()) label->text = site->info;
  }
  if (isUnlock()) {
    // The building was unlocked in an earlier run, so it appears without animation or sound.
    Build(false);
    return;
  }
  if (engine::ImageElement* ring = fillImage.Get()) ring->SetFillAmount(0.0f);
}

bool ConstructorRewardInteractor::isUnlock() { return engine::Prefs::GetInt(storageKey() + "_unlock", 0) == 1; }

void ConstructorRewardInteractor::SetIsUnlock(bool value) {
  // Storing false only resets the flag; a building already put up stays.
  engine::Prefs::SetInt(storageKey() + "_unlock", value ? 1 : 0);
  if (value) Build(true);
}

Constructor* ConstructorRewardInteractor::constructor() { return FindSite(); }

void ConstructorRewardInteractor::Build(bool _animate) {
  // Once: the node lives on until the end of the frame, and a second build would create a second building.
  if (mBuilt) return;
  // Set before the calls below, so a call that comes back into Build returns at once.
  mBuilt = true;
  // Written here as well as in SetIsUnlock, so a direct call to Build is also remembered.
  engine::Prefs::SetInt(storageKey() + "_unlock", 1);
  if (Constructor* site = constructor()) site->Build(_animate);
  if (_animate) AudioManager::PlayAudioClip(kBuiltClip, false);
  if (GameShop* shop = Lazy::gameShop.Get()) shop->RefreshConstructors();
  // The node still exists until the end of the frame, so a running fill is stopped by hand.
  StopAllRoutines();
  ticker = {};
  isInteracting = false;
  GetWorld()->Destroy(GetNode());
}

void ConstructorRewardInteractor::OnTriggerEnter(engine::Collider& other) {
  if (!OpenTo(other)) return;
  StartFilling();
}

void ConstructorRewardInteractor::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) CancelInteraction();
}

engine::Routine ConstructorRewardInteractor::FillRoutine() { return FillRing(startOffsetDuration, duration); }

void ConstructorRewardInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorRewardInteractor>("ConstructorRewardInteractor")
      .Base<StorableBehaviour>()
      .Field("startOffsetDuration", &ConstructorRewardInteractor::startOffsetDuration)
      .Field("duration", &ConstructorRewardInteractor::duration)
      .Field("isInteracting", &ConstructorRewardInteractor::isInteracting)
      .Field("icon", &ConstructorRewardInteractor::icon)
      .Field("fillImage", &ConstructorRewardInteractor::fillImage)
      .Field("infoText", &ConstructorRewardInteractor::infoText)
      .Method("CancelInteraction", &ConstructorRewardInteractor::CancelInteraction);
}

}  // namespace isles
