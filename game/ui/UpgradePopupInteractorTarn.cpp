/*
 * Opens the upgrade popup from the trigger's stay callback and hides it from the exit callback.
 * Start launches a routine that fills `upgrader` at the end of the frame, and until then both
 * callbacks return early. `canOpen` links them: a stay that shows the popup clears it, and an exit
 * that hides the popup sets it again.
 */
#include "game/ui/UpgradePopupInteractorTarn.h"

#include "engine/core/SceneNode.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/core/Lazy.h"
#include "framework/upgrades/Upgrader.h"
#include "game/player/GamePlayer.h"
#include "game/ui/UpgradesPopupTarn.h"

namespace isles {

namespace {

bool StandingStill(const GamePlayer& player) {
  const engine::VirtualJoystick* stick = player.joystick.Get();
  if (stick == nullptr) return true;  // nothing steers it
  const engine::Vec2 d = stick->Direction();
  // Comparing squared lengths avoids a square root; the limit of 1e-10 stands for a stick length
  // of 0.00001.
  return d.x * d.x + d.y * d.y < UpgradePopupInteractorTarn::kRestSquaredLength;
}

}  // namespace

void UpgradePopupInteractorTarn::Start() { StartRoutine(StartRoutineAfterFirstFrame()); }

engine::Routine UpgradePopupInteractorTarn::StartRoutineAfterFirstFrame() {
  co_await engine::Wait::EndOfFrame();
  upgrader = GetNode().GetComponentInParent<Upgrader>(true);
}

void UpgradePopupInteractorTarn::OnTriggerStay(engine::Collider& other) {
  if (disable || !upgrader || !canOpen) return;
  if (other.GetNode().GetComponent<GamePlayer>() == nullptr) return;
  const GamePlayer* player = Lazy::gamePlayer.Get();
  if (player == nullptr || !player->isActive || !StandingStill(*player)) return;
  // Cleared so that the next physics step does not show the popup again. Only the exit handler
  // sets it back, so a popup closed while the player stays inside does not reopen by itself.
  canOpen = false;
  UpgradesPopupTarn::Show(upgrader.Get(), resourcePath);
}

void UpgradePopupInteractorTarn::OnTriggerExitHandler(engine::Collider& other) {
  if (disable || !upgrader || !other.CompareTag(kPlayerTag)) return;
  UpgradesPopupTarn::hide();
  canOpen = true;
}

void UpgradePopupInteractorTarn::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradePopupInteractorTarn>("UpgradePopupInteractorTarn")
      .Field("resourcePath", &UpgradePopupInteractorTarn::resourcePath)
      .Field("disable", &UpgradePopupInteractorTarn::disable);
}

}  // namespace isles
