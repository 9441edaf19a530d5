#pragma once
// MoneyStackerGeneric: a pile drawn with one object per note, all made at start and only switched on and
// off (optionally one scaled tile draws the full layers and the note objects only the top layer). The player
// standing on it collects it in steps every 0.1 s: `collectedMoneyAmount` at first, `collectedMoneyAfterWait`
// once `moneyStackWaitTime` has passed, each step at most what the pile holds; the balance gains the step
// times `multiplier`. The amount always persists, under "MoneyStacker_" + key + "_total_money", the key being
// the enclosing building's key, "_" and the node's name.
//
// Developer cheat: with `cheatsEnabled` (set by the app for --cheats; off by default) the X key adds 30.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Collider;
class Material;
class ParticleEffect;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class MoneyStackerGeneric : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.1f;
  static constexpr int kCheatAmount = 30;
  // A process-wide developer switch, not game state: worlds do not reset it.
  static bool cheatsEnabled;

  // Editor fields.
  engine::Ref<engine::SceneNode> topMoneyLayer;
  engine::Ref<engine::SceneNode> moneyTile;
  int currencyPerMoneyItem = 5;
  engine::TemplateRef<> moneyPrefab;
  engine::Ref<engine::ParticleEffect> moneyBlast;
  int collectedMoneyAmount = 10;
  int collectedMoneyAfterWait = 30;
  float moneyStackWaitTime = 0.5f;
  int multiplier = 1;
  int moneyFloor = 10;
  int xLimit = 5;
  int zLimit = 10;
  bool xFirst = true;

  // State.
  std::vector<engine::Ref<engine::SceneNode>> moneyNodes;
  int _orderedMoneyCount = 0;
  std::string _storageKey;
  engine::Vec3 moneyIndexVector{0.0f};
  engine::Vec3 _meshExtents{0.0f};
  std::vector<engine::Ref<engine::Material>> moneyTileMaterials;

  int totalMoney() const;
  void SetTotalMoney(int value);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void AddMoney(int money);
  void ReorderMoney();
  void PlayMoneyGenerateAnim(engine::SceneNode& money);
  virtual void PlayMoneyCollectAnim(engine::SceneNode& money, bool onlyBlast);

  static void Register(engine::TypeRegistry& types);

 private:
  std::string MoneyKey() const { return "MoneyStacker_" + _storageKey + "_total_money"; }
  void LayOutNotes();
  // One pass of ReorderMoney; false once nothing changed.
  bool ReorderStep();
  engine::Routine Collect(engine::Ref<engine::SceneNode> player);

  engine::Ref<engine::Component> collectRunner_;
  engine::RoutineHandle collectRoutine_;
};

}  // namespace isles
