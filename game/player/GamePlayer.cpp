/*
 * Drives the player character: movement, swinging at trees and mines, upgrades, the timed segway
 * ride and the worn skin. Awake publishes the character through Lazy and restores the carry level;
 * Start then places it and puts on the skin. FixedUpdate turns the joystick into velocity and
 * sound as long as isActive is set. Standing in a resource's trigger starts a swing and a
 * cooldown, while ScanToHit deals the hits and forces a longer pause when the stack is about to be
 * full. Upgrade levels and the ride count are kept in Prefs, so they outlast the session.
 */
#include "game/player/GamePlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/RemoteValues.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "game/player/GamePlayerSkin.h"
#include "game/player/MainResource.h"
#include "game/player/RideSound.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Inventory.h"
#include "game/ui/MainHud.h"

namespace isles {

const std::int32_t GamePlayer::Speed = engine::AnimationController::StringToHash("Speed");
const std::int32_t GamePlayer::IsSegwayActive = engine::AnimationController::StringToHash("IsSegwayActive");

namespace {

constexpr std::string_view kTreeTag = "Tree";
constexpr std::string_view kMineTag = "Mine";

// Newest island first: the first unlocked one decides where the character starts.
struct IslandStart {
  const char* key;
  float z;
};
// PlaceAtStart stops at the first match, so a new island has to go above the older ones.
constexpr IslandStart kIslandStarts[] = {
    {"island-35-unlocked", -143.0f},
    {"island-24-unlocked", -99.0f},
    {"island-11-unlocked", -56.0f},
    {"island-2-unlocked", -22.0f},
};
constexpr float kFirstIslandZ = -6.0f;
constexpr float kStartX = 1.0f;

// Top speed when a ride ends, by stored speed level; six levels from the remote values.
float SegwayEndSpeed(int level) {
  constexpr int kLevels = 6;
  const int clamped = std::clamp(level, 0, kLevels - 1);
  return RemoteValues::PlayerSpeed + static_cast<float>(clamped) * RemoteValues::PlayerSpeedIncrease;
}

void SetShown(const engine::Ref<engine::SceneNode>& node, bool shown) {
  if (engine::SceneNode* n = node.Get()) n->SetActive(shown);
}

MainResource* ResourceOf(const engine::Collider& collider) {
  return collider.GetNode().GetComponentInParent<MainResource>(true);
}

// The stored level never goes down. A missing key reads as 0, so level 0 writes nothing.
void StoreIfHigher(const char* key, int level) {
  if (engine::Prefs::GetInt(key, 0) < level) engine::Prefs::SetInt(key, level);
}

}  // namespace

ProductContainer* GamePlayer::container() {
  if (!mContainer) mContainer = GetNode().GetComponent<ProductContainer>();
  return mContainer.Get();
}

// Null when the character has no container or one of another kind; callers check for it.
ProductContainerRig* GamePlayer::rig() { return dynamic_cast<ProductContainerRig*>(container()); }

ProductContainerSequencerBase* GamePlayer::sequencer() {
  return GetNode().GetComponent<ProductContainerSequencerBase>();
}

// Without a sequencer the capacity is 0, which callers treat as a full stack. They treat a
// negative capacity as no limit.
int GamePlayer::Capacity() {
  ProductContainerSequencerBase* s = sequencer();
  return s != nullptr ? s->GetCapacity() : 0;
}

// Until a position has been stored, the island start chosen by PlaceAtStart is used.
engine::Vec3 GamePlayer::GetPermanetPosition() const {
  if (!engine::Prefs::HasKey(kPositionKey)) return startPosition;
  return Player::GetPermanetPosition();
}

void GamePlayer::Awake() {
  Lazy::player = this;
  Lazy::gamePlayer = this;
  rbody = GetNode().GetComponent<engine::PhysicsBody>();
  speed = kCreationSpeed;
  const int level = engine::Prefs::GetInt(kCarryLevelKey, 0);
  // A stored level outside the table leaves the sequencer's own capacity as it is.
  if (ProductContainerSequencerBase* s = sequencer();
      s != nullptr && level >= 0 && level < int(kCarryTable.size())) {
    s->SetCapacity(kCarryTable[static_cast<std::size_t>(level)]);
  }
}

void GamePlayer::Start() {
  PlaceAtStart();
  SetSkin();
}

// With islands 2 and 11 unlocked the walk down the table stops at 11 and gives z = -56; with none
// unlocked the character starts at -6.
void GamePlayer::PlaceAtStart() {
  float z = kFirstIslandZ;
  for (const IslandStart& island : kIslandStarts) {
    if (engine::Prefs::GetInt(island.key, 0) == 1) {
      z = island.z;
      break;
    }
  }
  startPosition = {kStartX, 0.0f, z};
  GetNode().SetPosition(startPosition);
}

// Does nothing while input is off, so whoever switches isActive off must also stop the body, as
// DisableUserInput does.
void GamePlayer::FixedUpdate() {
  if (!isActive || !joystick) return;
  const float dt = engine::Time::DeltaTime();
  engine::PhysicsBody* body = rbody.Get();
  if (JoystickAtRest()) {
    if (isWalking) {
      isWalking = false;
      // During a ride the loop playing is the segway's, which must go on while the rider stands
      // still.
      if (!isSegwayActive) AudioManager::StopAudioClipLoop();
    }
    Accelerate(-acceleration * dt);
    SetAnimatorSpeed(0.0f);
    // Horizontal motion stops at once, but the vertical part is kept so that a fall continues.
    if (body != nullptr) body->SetVelocity({0.0f, body->GetVelocity().y, 0.0f});
  } else {
    // isWalking is not set during a ride. When the ride ends while the player is moving, the next
    // step comes through here and starts the walking loop.
    if (!isWalking && !isSegwayActive) {
      isWalking = true;
      AudioManager::PlayAudioClipLoop(kWalkLoopClip);
    }
    Accelerate(acceleration * dt);
    Turn(dt * kTurnRate);
    const engine::Vec3 forward = GetNode().Forward();
    if (body != nullptr) {
      const float vertical = body->GetVelocity().y;
      // Beyond kFallingSpeed the body counts as falling and keeps gaining downward speed. Below it
      // the vertical speed follows the slope of the forward direction, and small bumps are
      // overwritten.
      const float y =
          std::abs(vertical) > kFallingSpeed ? vertical - kFallAcceleration * dt : forward.y * currentSpeed;
      body->SetVelocity({forward.x * currentSpeed, y, forward.z * currentSpeed});
    }
    SetAnimatorSpeed(1.0f);
  }
  if (isSegwayActive) {
    const RideSoundLevel level = RideSoundAt(currentSpeed, speed);
    AudioManager::SetLoopLevel(level.volume, level.pitch);
  }
  Face();
}

void GamePlayer::OnTriggerStay(engine::Collider& other) {
  if (onCooldown) return;
  ProductContainer* carried = container();
  if (carried == nullptr) return;
  const int capacity = Capacity();
  // Products still in flight already hold a place: with a capacity of 10, 8 in the stack and 2 on
  // their way, the stack is full and no swing starts.
  if (capacity >= 0 && carried->productCount() + carried->heldPlaces() >= capacity) {
    if (MainHud* hud = Lazy::mainHud.Get()) hud->ShakeInventory();
    return;
  }
  const bool tree = other.CompareTag(kTreeTag);
  if (!tree && !other.CompareTag(kMineTag)) return;
  MainResource* resource = ResourceOf(other);
  if (resource == nullptr || !resource->isAvailable) return;
  // The handle is kept so that ScanToHit can replace this cooldown with the longer one.
  cdRoutine = StartRoutine(EnterCooldown(tree ? cd_chop : cd_mine, false));
  if (tree) {
    ShowAxe();
  } else {
    ShowPickAxe();
  }
  if (engine::AnimationController* controller = animator.Get()) controller->SetTrigger(tree ? "Chop" : "Mine");
}

// Clearing the trigger drops a swing that was asked for but has not begun, so the character does
// not swing at nothing after walking away.
void GamePlayer::OnTriggerExit(engine::Collider& other) {
  engine::AnimationController* controller = animator.Get();
  if (other.CompareTag(kTreeTag)) {
    if (controller != nullptr) controller->ResetTrigger("Chop");
    HideAxe();
  } else if (other.CompareTag(kMineTag)) {
    if (controller != nullptr) controller->ResetTrigger("Mine");
    HidePickaxe();
  }
}

// An unforced call gives way to a cooldown already running. A forced one does not, so its caller
// must first stop the old routine, whose end would otherwise clear onCooldown too early.
engine::Routine GamePlayer::EnterCooldown(float cdTime, bool force) {
  if (!force && onCooldown) co_return;
  onCooldown = true;
  co_await engine::Wait::Seconds(cdTime);
  onCooldown = false;
}

// Returns the member buffer to avoid a new vector per scan; the next scan overwrites it.
const std::vector<engine::Collider*>& GamePlayer::ScanForItems() {
  mScanResults.clear();
  engine::Physics::OverlapSphere(GetNode().GetPosition(), kScanRadius, maskInteractables, mScanResults);
  return mScanResults;
}

void GamePlayer::ScanToHit() {
  ProductContainerRig* carrier = rig();
  if (carrier == nullptr) {
    engine::Log::Warning("player", "ScanToHit: the player has no ProductContainerRig");
    return;
  }
  // Hits may switch triggers off and start tweens, never rescan, so the results stay valid meanwhile.
  // A swing next to several resources hits them while the stack has room for what they throw: each throw
  // holds its place until it lands, so the stack never ends up beyond its capacity.
  for (engine::Collider* collider : ScanForItems()) {
    MainResource* resource = ResourceOf(*collider);
    if (resource != nullptr && carrier->Available()) resource->OnHit(*carrier);
  }
  const int capacity = Capacity();
  // Counts at least one product as about to land. With a capacity of 10, 8 in the stack and 2 in
  // flight, 8 + 2 is not below 10, so the swinging stops; with 5 and 2 it goes on.
  const int landing = std::max(1, carrier->heldPlaces());
  if (capacity < 0 || carrier->productCount() + landing < capacity) return;
  // Full once the products still in flight land: stop swinging for a while.
  if (engine::AnimationController* controller = animator.Get()) {
    controller->ResetTrigger("Chop");
    controller->ResetTrigger("Mine");
    controller->SetTrigger("Idle");
  }
  HideAxe();
  HidePickaxe();
  // Must precede the forced cooldown, or the earlier one would end it early.
  StopRoutine(cdRoutine);
  cdRoutine = StartRoutine(EnterCooldown(kFullStackCooldown, true));
  if (MainHud* hud = Lazy::mainHud.Get()) hud->ShakeInventory();
}

void GamePlayer::ShowAxe() {
  if (GamePlayerSkin* skin = CurrentSkin.Get()) {
    SetShown(skin->axe, true);
    SetShown(skin->pickaxe, false);
  }
}

void GamePlayer::ShowPickAxe() {
  if (GamePlayerSkin* skin = CurrentSkin.Get()) {
    SetShown(skin->pickaxe, true);
    SetShown(skin->axe, false);
  }
}

void GamePlayer::HideAxe() {
  if (GamePlayerSkin* skin = CurrentSkin.Get()) SetShown(skin->axe, false);
}

void GamePlayer::HidePickaxe() {
  if (GamePlayerSkin* skin = CurrentSkin.Get()) SetShown(skin->pickaxe, false);
}

// During a ride only the level is stored, because speed belongs to the segway then; SegwayEndSpeed
// picks the level up when the ride ends.
void GamePlayer::SetPlayerSpeed(int level) {
  if (!isSegwayActive && level >= 0 && level < int(kSpeedTable.size())) {
    speed = kSpeedTable[static_cast<std::size_t>(level)];
  }
  StoreIfHigher(kSpeedLevelKey, level);
}

// A lower level takes effect now, but the stored one stays, so the next Awake restores the highest
// level reached.
void GamePlayer::SetPlayerCarryCapacity(int level) {
  if (level >= 0 && level < int(kCarryTable.size())) {
    if (ProductContainerSequencerBase* s = sequencer()) s->SetCapacity(kCarryTable[static_cast<std::size_t>(level)]);
  }
  StoreIfHigher(kCarryLevelKey, level);
}

void GamePlayer::ToggleSegway(bool active) {
  // A second start would lift the rider twice and run two countdowns; a second end would lower it twice.
  if (active == isSegwayActive) return;
  isSegwayActive = active;
  engine::AnimationController* controller = animator.Get();
  if (controller != nullptr) controller->SetBool(IsSegwayActive, active);
  SetShown(segway, active);
  engine::SceneNode& node = GetNode();
  if (active) {
    node.Translate({0.0f, kSegwayLift, 0.0f});
    speed = RemoteValues::SegwaySpeed;
    SetAnimatorSpeed(0.0f);
    AudioManager::StopAudioClipLoop();
    AudioManager::PlayAudioClipLoop(kSegwayLoopClip);
    // Sets the loop's volume and pitch right away, so it does not play at the previous loop's
    // level until the next FixedUpdate.
    const RideSoundLevel level = RideSoundAt(currentSpeed, speed);
    AudioManager::SetLoopLevel(level.volume, level.pitch);
    mSegwayRoutine = StartRoutine(StartSegwayTimer());
    return;
  }
  // Ends the countdown when the ride is stopped from outside. When the countdown itself ends the
  // ride, it has already emptied this handle.
  StopRoutine(mSegwayRoutine);
  mSegwayRoutine = {};
  node.Translate({0.0f, -kSegwayLift, 0.0f});
  speed = SegwayEndSpeed(engine::Prefs::GetInt(kSpeedLevelKey, 0));
  AudioManager::StopAudioClipLoop();
  // isWalking kept its value from before the ride unless the player came to rest, so the walking
  // loop resumes only for someone still on the move.
  if (isWalking) AudioManager::PlayAudioClipLoop(kWalkLoopClip);
  if (GameManager* manager = Lazy::gameManager.Get()) {
    manager->segwayTimer = 2.0f;
    manager->isSegwayTimerActive = true;
  }
}

// Each ride lasts longer than the one before, up to a maximum. For example, with a default of 30
// s, an increase of 5 s and a maximum of 45 s, the third ride lasts 30 + 2 * 5 = 40 s and the
// fifth, at 50, is cut to 45. The count is stored at the start, so a ride broken off still counts.
engine::Routine GamePlayer::StartSegwayTimer() {
  const int rides = engine::Prefs::GetInt(kSegwayCountKey, 0) + 1;
  engine::Prefs::SetInt(kSegwayCountKey, rides);
  int remaining = std::min(RemoteValues::SegwayMaxDuration,
                           RemoteValues::SegwayDefaultDuration + (rides - 1) * RemoteValues::SegwayDurationIncrease);
  if (MainHud* hud = Lazy::mainHud.Get()) hud->ShowSegwayTimer(remaining);
  while (true) {
    if (remaining <= 0) {
      mSegwayRoutine = {};  // ending the ride must not stop this routine from inside itself
      ToggleSegway(false);
      co_return;
    }
    co_await engine::Wait::Seconds(1.0f);
    // A second that ends with input disabled is not counted, so the ride time stands still during
    // such a pause.
    if (isActive) {
      --remaining;
      if (MainHud* hud = Lazy::mainHud.Get()) hud->ShowSegwayTimer(remaining);
    }
  }
}

// Removes the old model before looking up the new one, so without a selected skin the character is
// left with no model and CurrentSkin empty. The tool methods and the carrier have to cope with
// that, and the former do so by checking CurrentSkin.
void GamePlayer::SetSkin() {
  if (GamePlayerSkin* old = CurrentSkin.Get()) GetWorld()->Destroy(old->GetNode());
  CurrentSkin = nullptr;
  Inventory* inventory = Inventory::instance();
  const ShopItemDefinition* skin = inventory != nullptr ? inventory->selectedSkin() : nullptr;
  if (skin == nullptr) return;  // both look-ups log their own warning
  engine::SceneNode* model = engine::Instantiate(skin->prefab, &GetNode());
  if (model == nullptr) return;
  GamePlayerSkin* worn = model->GetComponentInChildren<GamePlayerSkin>(true);
  if (worn == nullptr) {
    engine::Log::Warning("player", "skin '" + skin->uniqueId + "' has no GamePlayerSkin");
    return;
  }
  CurrentSkin = worn;
  // A skin without a controller of its own plays on the character's, so the carry pose still switches.
  engine::AnimationController* skinAnimator = worn->animator();
  animator = skinAnimator != nullptr ? skinAnimator : GetNode().GetComponent<engine::AnimationController>();
  ProductContainerRig* carrier = rig();
  if (carrier == nullptr) return;
  carrier->productParent = worn->productParent;
  // Products already shown hang on the old parent, so they are dropped and loaded again under the
  // new one. A container that has not loaded yet needs no reload, as its parent is now set.
  if (carrier->dataLoaded) {
    carrier->DestroyAllProductsImmediate();
    carrier->Load();
  }
}

// Only the children are switched off; the node itself stays active, so the routines on this
// component can go on.
void GamePlayer::HidePlayer() {
  engine::SceneNode& node = GetNode();
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) node.GetChild(i).SetActive(false);
}

void GamePlayer::ShowPlayer() {
  engine::SceneNode& node = GetNode();
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) node.GetChild(i).SetActive(true);
}

// FixedUpdate stops with isActive, so the body would drift on at its last velocity if it were not
// zeroed here. Money signs also check isActive and take no payment meanwhile.
void GamePlayer::DisableUserInput() {
  isActive = false;
  if (engine::VirtualJoystick* stick = joystick.Get()) stick->Release();
  if (engine::PhysicsBody* body = rbody.Get()) body->SetVelocity(engine::Vec3{0.0f});
  SetAnimatorSpeed(0.0f);
  AudioManager::StopAudioClipLoop();
}

void GamePlayer::EnableUserInput() { isActive = true; }

// The layer mask goes through an int getter and setter, so the registry handles it as a plain
// integer.
void GamePlayer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GamePlayer>("GamePlayer")
      .Base<Player>()
      .Configurable()
      .Field("isActive", &GamePlayer::isActive)
      .Field("cd_chop", &GamePlayer::cd_chop)
      .Field("cd_mine", &GamePlayer::cd_mine)
      .Field("segway", &GamePlayer::segway)
      .Field(
          "maskInteractables", [](const GamePlayer& p) { return static_cast<int>(p.maskInteractables); },
          [](GamePlayer& p, int mask) { p.maskInteractables = static_cast<engine::LayerMask>(mask); })
      .Method("SetPlayerSpeed", &GamePlayer::SetPlayerSpeed)
      .Method("SetPlayerCarryCapacity", &GamePlayer::SetPlayerCarryCapacity)
      .Method("SetSkin", &GamePlayer::SetSkin)
      .Method("ScanToHit", &GamePlayer::ScanToHit)
      .Method("HideAxe", &GamePlayer::HideAxe)
      .Method("HidePickaxe", &GamePlayer::HidePickaxe)
      .Method("HidePlayer", &GamePlayer::HidePlayer)
      .Method("ShowPlayer", &GamePlayer::ShowPlayer)
      .Method("DisableUserInput", &GamePlayer::DisableUserInput)
      .Method("EnableUserInput", &GamePlayer::EnableUserInput);
}

}  // namespace isles
