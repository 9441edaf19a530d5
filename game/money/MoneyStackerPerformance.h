#pragma once
// MoneyStackerPerformance: a pile of banknotes drawn with at most three scaled box tiles (full layers, full
// rows of the top layer, the last partial row) whose texture tiling shows one note per note covered; only
// notes in flight are separate objects. The player standing on it collects it in accelerating ticks.
//
// Amounts are money; one note stands for `currencyPerMoneyItem`. Notes fill a row along local x, rows along
// local z (`xLimit` rows of `zLimit` notes per layer), layers upwards. Money below one note is kept in the
// pile without a note: collection takes whole notes only, so every unit that leaves the pile reaches the
// balance (as a note landing at the HUD or at the player). With isPermanent the amount lives under
// storageKey() + "_moneyAmount".
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"
#include "framework/core/StorableBehaviour.h"

namespace engine {
class Collider;
class Material;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class MoneyStackerPerformance : public StorableBehaviour {
 public:
  static constexpr float kNoteFlightSeconds = 0.3f;
  static constexpr int kMaxMoneyPerTick = 100;
  static constexpr float kTickShrink = 0.7f;
  static constexpr float kLongestTick = 0.05f;

  // Editor fields.
  std::vector<engine::Ref<engine::SceneNode>> moneyTiles;  // 0 full layers, 1 full rows, 2 last row
  engine::TemplateRef<> singleMoneyPrefab;
  engine::Ref<engine::SceneNode> moneySpawnPoint;
  int currencyPerMoneyItem = 5;
  int maxMoneyAmount = -1;  // -1: no limit
  int xLimit = 5;
  int zLimit = 10;
  float tickDuration = 1.0f;
  int moneyPerTick = 1;
  float moneyTickAcceleration = 2.0f;

  // State.
  int totalMoney = 0;
  engine::Vec3 _meshExtents{0.0f};
  std::vector<std::vector<engine::Ref<engine::Material>>> moneyTileMaterials;
  int totalShownMoney = 0;  // notes drawn by the tiles
  engine::Ref<engine::SceneNode> appearPool;
  engine::Ref<engine::SceneNode> disappearPool;
  int currentMoneyPerTick = 0;
  float currentTickDuration = 0.0f;
  bool stopTriggerStay = false;

  void Start() override;
  void Load() override;
  void Save() override;
  // Takes up to `money`, in whole notes; nothing when the pile holds no whole note.
  virtual void GetMoney(int money);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnDisable() override;

  // Deposits `money` (not below 0), up to maxMoneyAmount; the rest is dropped.
  void AddMoney(int money);
  void ReorderMoney();
  // The local slot of the note with 1-based index `moneyIndex`.
  engine::Vec3 MoneyPosition(int moneyIndex) const;
  void SetAllTiles();
  void SetMoneyTile(int index, float xSize, float ySize, float zSize, float xPos, float yPos, float zPos);

  // Notes on their way in (not yet drawn by the tiles).
  int IncomingNotes() const;

  static void Register(engine::TypeRegistry& types);

 private:
  std::string MoneyKey() { return storageKey() + "_moneyAmount"; }
  engine::Routine CollectTick();
  void FlyIn();
  void FlyOut();
  void Credit(engine::SceneNode& note);
};

}  // namespace isles
