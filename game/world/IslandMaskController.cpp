/*
 * Opens one island of the map and keeps that state across runs in the prefs store. Start turns the
 * stored flag into scene state through SetLockedState. A trigger hit or the cheat key then goes
 * through MarkUnlocked, which writes the flag and gives the ticket, and BeginUnlock, which starts
 * the reveal routine. The flag must be written before the routine ends, because its last step
 * reads it back to choose between the locked and the open look.
 */
#include "game/world/IslandMaskController.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "framework/core/CurrentGame.h"
#include "game/player/MainResource.h"
#include "game/player/MaskController.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "services/AnalyticsSdk.h"

namespace isles {

namespace {

constexpr const char* kBigIslandKey = "big_island_unlocked";

// The big islands move the Segway pick-up along (GameManager::SetSegwayPosition); 0 = not a big island.
int BigIslandValue(int islandId) {
  // The result is stored under kBigIslandKey when a reveal starts, so the big island opened last
  // wins: opening 24 and then 11 leaves 2.
  switch (islandId) {
    case 11: return 2;
    case 24: return 3;
    case 35: return 4;
    default: return 0;
  }
}

}  // namespace

bool IslandMaskController::cheatsEnabled = false;

std::string IslandMaskController::UnlockedKey(int id) { return "island-" + std::to_string(id) + "-unlocked"; }

// Island 0 counts as open without a look at the store. For other ids a missing key reads as 0, so
// island 11 stays locked until "island-11-unlocked" holds 1.
bool IslandMaskController::IsUnlocked() const {
  return islandId == 0 || engine::Prefs::GetInt(UnlockedKey(islandId), 0) == 1;
}

void IslandMaskController::SetIsUnlocked(bool value) { engine::Prefs::SetInt(UnlockedKey(islandId), value ? 1 : 0); }

void IslandMaskController::Start() {
  SetLockedState(IsUnlocked());
  // The reveal disables the trigger so that an island counts once; an island found unlocked keeps it off for
  // the same reason, or walking back in after a restart would count it again.
  if (islandId != 0 && IsUnlocked()) {
    if (auto* own = GetNode().GetComponent<engine::Collider>()) own->SetEnabled(false);
  }
}

void IslandMaskController::Init() { SetLockedState(IsUnlocked()); }

void IslandMaskController::Update() {
  if (!cheatsEnabled) return;
  if (!GetWorld()->GetSystem<engine::Keyboard>().WasPressedThisFrame(engine::Key::U)) return;
  // Islands already open are left alone, so repeated presses do not count them again.
  if (!MarkUnlocked()) return;
  // Shows the mask that SetLockedState left inactive; the routine's tween would otherwise scale a
  // hidden node.
  InitController();
  BeginUnlock();
}

void IslandMaskController::OnTriggerEnter(engine::Collider& other) {
  InitController();
  MarkUnlocked();
  if (other.GetNode().GetTag() == "Player") BeginUnlock();
}

bool IslandMaskController::MarkUnlocked() {
  if (IsUnlocked()) return false;
  // The flag is set before the ticket is given, so a later call, from the trigger or the key,
  // returns false above and gives nothing.
  SetIsUnlocked(true);
  GrantTicket();
  return true;
}

void IslandMaskController::GrantTicket() {
  CurrentGame::SetTicket(CurrentGame::ticket() + 1);
  AudioManager::PlayAudioClip(kTicketClip, false);
  // The ticket is already counted here, so without a spawner or a text only the display is lost.
  FloatingTextSpawner* spawner = FloatingTextSpawner::instance.Get();
  if (spawner == nullptr) return;
  FloatingText* text =
      spawner->SpawnFloatingText("+1", GetNode().GetPosition(), {0.0f, 2.0f, 0.0f}, kTicketTextSeconds);
  if (text == nullptr) return;
  if (engine::ImageElement* picture = text->sprRenderer.Get()) picture->sprite = kTicketSprite;
}

void IslandMaskController::BeginUnlock() {
  // The routine disables the trigger on its first step; two entries within one step must not both start it.
  if (unlockRoutine_.IsRunning()) return;
  unlockRoutine_ = StartRoutine(UnlockRoutine());
}

void IslandMaskController::InitController() {
  if (engine::SceneNode* mask = maskGameObject.Get()) mask->SetActive(true);
  if (MaskController* order = maskController.Get()) order->Init();
}

// Compares x and z with each renderer's world box, edges included, and ignores height. Nodes that
// are gone, inactive or without an enabled renderer hide nothing, so the answer turns false once
// SetLockedState has switched them off.
bool IslandMaskController::HidesGround(const engine::Vec3& point) const {
  for (const engine::Ref<engine::SceneNode>& node : lockedGameObjects) {
    if (!node || !node->IsActiveInHierarchy()) continue;
    const engine::MeshRenderer* renderer = node->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr || !renderer->IsEnabled()) continue;
    const engine::Bounds bounds = renderer->GetWorldBounds();
    const engine::Vec3 lo = bounds.Min(), hi = bounds.Max();
    if (point.x >= lo.x && point.x <= hi.x && point.z >= lo.z && point.z <= hi.z) return true;
  }
  return false;
}

// Start, Init and the end of the reveal come here, so it has to bear repeated calls: once the mask
// is destroyed its weak handle gives null and that part is skipped. While locked the mask is only
// hidden, since InitController needs it later.
void IslandMaskController::SetLockedState(bool isUnlocked) {
  if (engine::SceneNode* mask = maskGameObject.Get()) {
    mask->SetActive(false);
    if (isUnlocked) GetWorld()->Destroy(*mask);
  }
  if (isUnlocked) {
    for (const engine::Ref<MainResource>& resource : mainResourceList) {
      if (resource) resource->RespawnInit(true);
    }
  }
  for (const engine::Ref<engine::SceneNode>& node : lockedGameObjects) {
    if (node) node->SetActive(!isUnlocked);
  }
  if (engine::Collider* entrance = entranceCollider.Get()) entrance->SetEnabled(!isUnlocked);
}

engine::Routine IslandMaskController::UnlockRoutine() {
  if (auto* own = GetNode().GetComponent<engine::Collider>()) own->SetEnabled(false);
  if (engine::SceneNode* mask = maskGameObject.Get()) {
    engine::Tweens::ScaleTo(*mask, maskRange, kRevealSeconds).SetEase(engine::Ease::InSine);
  }
  CurrentGame::SetIsland(CurrentGame::island() + 1);
  // The counter is raised first, so the reported total includes this island: a counter at 3 is
  // sent as 4.
  AnalyticsSdk::Event("island_unlocked_total_", CurrentGame::island());
  AnalyticsSdk::Event("island_unlocked_no_", islandId);
  AnalyticsSdk::LevelStarted(islandId);
  if (const int big = BigIslandValue(islandId); big != 0) engine::Prefs::SetInt(kBigIslandKey, big);
  // Lasts as long as the mask takes to grow, because SetLockedState destroys the mask and the
  // tween needs it until then.
  co_await engine::Wait::Seconds(kRevealSeconds);
  SetLockedState(IsUnlocked());
}

void IslandMaskController::Register(engine::TypeRegistry& types) {
  types.ComponentClass<IslandMaskController>("IslandMaskController")
      .Field("maskController", &IslandMaskController::maskController)
      .Field("maskGameObject", &IslandMaskController::maskGameObject)
      .Field("lockedGameObjects", &IslandMaskController::lockedGameObjects)
      .Field("islandId", &IslandMaskController::islandId)
      .Field("entranceCollider", &IslandMaskController::entranceCollider)
      .Field("mainResourceList", &IslandMaskController::mainResourceList)
      .Field("maskRange", &IslandMaskController::maskRange)
      .Method("Init", &IslandMaskController::Init);
}

}  // namespace isles
