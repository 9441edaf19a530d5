#pragma once
// PlayStats: the player's lifetime figures that the map's summary shows — time played, products made
// (chopped, mined, converted or generated), money earned (every gain of the balance) and sites built.
// The first three are counted as they happen and kept in the save ("PlayTime" seconds, "ProductsMade",
// "MoneyEarned"); the sites are counted from the scene, so they are right for any save. A save that already
// had progress when counting began keeps "StatsFromStart" 0, and its summary says the counts are partial.
//
// PlayClock is the component that counts play time: the world's real time since it last wrote, written
// every few seconds, when the game loses focus and when it goes; nothing of it runs per frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace isles {

struct PlaySummary {
  double playSeconds = 0.0;
  long long productsMade = 0;
  long long moneyEarned = 0;
  int sitesBuilt = 0;
  bool fromStart = true;  // false: the counts began on a save that already had progress
};

class PlayStats {
 public:
  static constexpr const char* kPlayTimeKey = "PlayTime";
  static constexpr const char* kProductsKey = "ProductsMade";
  static constexpr const char* kMoneyKey = "MoneyEarned";
  static constexpr const char* kFromStartKey = "StatsFromStart";

  PlayStats() = delete;

  static void CountProducts(int count = 1);
  static void CountMoney(int amount);  // gains only; payments are not earnings
  // Stores whether counting begins with the game, once per save: false when `hadProgress`.
  static void BeginCounting(bool hadProgress);
  // The stored counts and the built sites of `world`'s scene; the play time includes `unsavedSeconds`.
  static PlaySummary Summary(engine::World& world, double unsavedSeconds = 0.0);

  // "42:07" below an hour, "1:10:50" from one.
  static std::string PlayTimeText(double seconds);
  // Whole numbers with thousands apart: "56,789".
  static std::string CountText(long long value);
};

class PlayClock : public engine::Component {
 public:
  static constexpr float kSaveEverySeconds = 5.0f;

  // The clock of the scene, or none.
  static PlayClock* Instance();

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  // Seconds played and not yet written.
  double Unsaved() const;
  void Save();

  static void Register(engine::TypeRegistry& types);

 private:
  double since_ = 0.0;  // the world's real time when the clock last wrote
};

}  // namespace isles
