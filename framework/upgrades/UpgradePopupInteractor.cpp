/*
 * Ties a trigger volume to the shared upgrades popup. Start only schedules the Upgrader lookup,
 * and both trigger handlers ignore every contact while upgrader is null. After that canOpen links
 * the two: entering clears it, leaving sets it again.
 */
#include "framework/upgrades/UpgradePopupInteractor.h"

#include "engine/core/SceneNode.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/upgrades/Upgrader.h"
#include "framework/upgrades/UpgradesPopup.h"

namespace isles {

void UpgradePopupInteractor::Start() { StartRoutine(StartRoutineAfterFirstFrame()); }

engine::Routine UpgradePopupInteractor::StartRoutineAfterFirstFrame() {
  co_await engine::Wait::EndOfFrame();
  upgrader = GetNode().GetComponentInParent<Upgrader>(true);
}

void UpgradePopupInteractor::OnTriggerEnter(engine::Collider& other) {
  if (disable || !upgrader || !canOpen || !other.CompareTag(kPlayerTag)) return;
  // Cleared before Show and set again only on exit, so a popup closed from within does not reopen
  // while the player still stands in the zone.
  canOpen = false;
  UpgradesPopup::Show(upgrader.Get(), resourcePath);
}

void UpgradePopupInteractor::OnTriggerExit(engine::Collider& other) {
  if (disable || !upgrader || !other.CompareTag(kPlayerTag)) return;
  UpgradesPopup::hide();
  canOpen = true;
}

void UpgradePopupInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradePopupInteractor>("UpgradePopupInteractor")
      .Field("resourcePath", &UpgradePopupInteractor::resourcePath)
      .Field("disable", &UpgradePopupInteractor::disable);
}

}  // namespace isles
