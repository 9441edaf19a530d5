#pragma once
// GamePlayer: the game's player character. Moves a physics body (falling keeps its vertical speed), chops
// trees and mines rocks whose trigger volumes it stands in, owns the carry capacity and speed level that
// upgrades raise by name, rides the Segway power-up with its countdown, places itself on the newest unlocked
// island at start, wears the skin chosen in the inventory, and can have user input switched off.
//
// The carried products are the ProductContainer (a ProductContainerRig) on the same node; the worn skin is a
// child node it creates and destroys. Registered as Lazy::player and Lazy::gamePlayer when created. Units:
// metres, seconds, degrees. The swing cooldown and the ride's countdown are routines of this component and
// end with it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/routine/RoutineHandle.h"
#include "game/player/Player.h"

namespace engine {
class Collider;
class Routine;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class GamePlayerSkin;
class ProductContainer;
class ProductContainerRig;
class ProductContainerSequencerBase;

class GamePlayer : public Player {
 public:
  static constexpr const char* kSpeedLevelKey = "SetPlayerSpeed";
  static constexpr const char* kCarryLevelKey = "SetPlayerCarryCapacity";
  static constexpr const char* kSegwayCountKey = "SegwayCount";
  static constexpr float kTurnRate = 50.0f;
  static constexpr float kCreationSpeed = 5.5f;
  static constexpr float kScanRadius = 1.5f;
  static constexpr float kSegwayLift = 0.4f;         // metres the rider stands higher
  static constexpr float kFullStackCooldown = 2.0f;  // seconds without swings once the stack fills
  static constexpr float kFallAcceleration = 55.0f;  // m/s² while the body is already moving vertically
  static constexpr float kFallingSpeed = 0.1f;       // vertical speed above which the body counts as falling
  static constexpr int kWalkLoopClip = 0;
  static constexpr int kSegwayLoopClip = 8;
  // Level -> top speed, and level -> products carried.
  static constexpr std::array<float, 5> kSpeedTable = {5.0f, 5.25f, 5.5f, 5.75f, 6.0f};
  static constexpr std::array<int, 8> kCarryTable = {8, 12, 16, 20, 24, 28, 32, 36};

  // Animation parameter ids of "Speed" and "IsSegwayActive".
  static const std::int32_t Speed;
  static const std::int32_t IsSegwayActive;

  bool isActive = true;  // user input accepted
  engine::Vec3 startPosition{0.0f};
  bool isWalking = false;
  bool onCooldown = false;
  engine::RoutineHandle cdRoutine;
  float cd_chop = 0.75f;
  float cd_mine = 0.85f;
  bool isSegwayActive = false;
  engine::Ref<engine::SceneNode> segway;
  engine::Ref<GamePlayerSkin> CurrentSkin;
  engine::LayerMask maskInteractables = 0;

  // Null when the node has no ProductContainer.
  ProductContainer* container();

  engine::Vec3 GetPermanetPosition() const override;
  void Awake() override;
  void Start() override;
  // The physics step moves the character; the per-frame step of Player does nothing here.
  void Update() override {}
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Upgrade hooks, invoked by name with the upgrade's level.
  void SetPlayerSpeed(int level);
  void SetPlayerCarryCapacity(int level);
  void ToggleSegway(bool isActive);
  void SetSkin();
  // Lands a swing: hits every resource node within kScanRadius; called from the skin's impact event.
  void ScanToHit();
  void HideAxe();
  void HidePickaxe();
  void HidePlayer();
  void ShowPlayer();
  void DisableUserInput();
  void EnableUserInput();

  static void Register(engine::TypeRegistry& types);

 private:
  const std::vector<engine::Collider*>& ScanForItems();
  void ShowAxe();
  void ShowPickAxe();
  engine::Routine EnterCooldown(float cdTime, bool force);
  engine::Routine StartSegwayTimer();
  ProductContainerRig* rig();
  ProductContainerSequencerBase* sequencer();
  int Capacity();
  void PlaceAtStart();

  engine::Ref<ProductContainer> mContainer;
  engine::RoutineHandle mSegwayRoutine;
  std::vector<engine::Collider*> mScanResults;  // reused by every scan
};

}  // namespace isles
