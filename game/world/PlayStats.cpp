/*
 * Adds up lifetime figures in the stored preferences and reads them back as a summary or display
 * text. Products and money go straight into their totals, while play time runs from a start moment
 * held in the clock component and is added in stretches. A summary therefore lacks the current
 * stretch unless the caller passes in the clock's unsaved seconds. Whether the counts cover the
 * whole save is settled once, when the clock first awakes on it.
 */
#include "game/world/PlayStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ConstructorBase.h"

namespace isles {

namespace {
engine::Ref<PlayClock> gClock;
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { gClock.Reset(); });
  return true;
}();

void AddTo(const char* key, long long amount) {
  // Zero and negative amounts are dropped, so a total never shrinks.
  if (amount <= 0) return;
  // Stored as int: clamp rather than wrap on a save that has earned more than it can hold.
  const long long total = static_cast<long long>(engine::Prefs::GetInt(key, 0)) + amount;
  engine::Prefs::SetInt(key, static_cast<int>(std::min<long long>(total, 2147483647LL)));
}
}  // namespace

void PlayStats::CountProducts(int count) { AddTo(kProductsKey, count); }

void PlayStats::CountMoney(int amount) { AddTo(kMoneyKey, amount); }

void PlayStats::BeginCounting(bool hadProgress) {
  // The first answer stays: by a later start the save has progress, and deciding again would turn
  // a full count into a partial one.
  if (engine::Prefs::HasKey(kFromStartKey)) return;
  engine::Prefs::SetInt(kFromStartKey, hadProgress ? 0 : 1);
}

PlaySummary PlayStats::Summary(engine::World& world, double unsavedSeconds) {
  PlaySummary summary;
  summary.playSeconds = engine::Prefs::GetFloat(kPlayTimeKey, 0.0f) + unsavedSeconds;
  summary.productsMade = engine::Prefs::GetInt(kProductsKey, 0);
  summary.moneyEarned = engine::Prefs::GetInt(kMoneyKey, 0);
  summary.fromStart = engine::Prefs::GetInt(kFromStartKey, 0) == 1;
  std::vector<ConstructorBase*> sites;
  world.FindComponents(sites, true);
  for (const ConstructorBase* site : sites) summary.sitesBuilt += site->isBuilt() ? 1 : 0;
  return summary;
}

std::string PlayStats::PlayTimeText(double seconds) {
  // Part seconds are cut, not rounded (59.9 gives 0:59), and a negative time shows as 0:00.
  const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[32];
  if (whole < 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::string PlayStats::CountText(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 at 4,
  // then 1,234,567 at 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

PlayClock* PlayClock::Instance() { return gClock.Get(); }

void PlayClock::Awake() {
  gClock = this;
  since_ = engine::Time::UnscaledNow();
  // A save with money or a position stored was played before anything was counted.
  PlayStats::BeginCounting(engine::Prefs::HasKey("money") || engine::Prefs::HasKey("PlayerPosition"));
  InvokeRepeating([this] { Save(); }, kSaveEverySeconds, kSaveEverySeconds);
}

double PlayClock::Unsaved() const { return std::max(0.0, engine::Time::UnscaledNow() - since_); }

void PlayClock::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

void PlayClock::OnDestroy() {
  Save();
  // A newer clock may have taken the place already, so only the registered one clears it.
  if (gClock.Get() == this) gClock.Reset();
}

void PlayClock::Save() {
  const double unsaved = Unsaved();
  // The start moves on before the early return and the write, so the next stretch begins here and
  // a repeated call does not add the same time again.
  since_ = engine::Time::UnscaledNow();
  if (unsaved <= 0.0) return;
  const double total = engine::Prefs::GetFloat(PlayStats::kPlayTimeKey, 0.0f) + unsaved;
  engine::Prefs::SetFloat(PlayStats::kPlayTimeKey, static_cast<float>(total));
}

void PlayClock::Register(engine::TypeRegistry& types) { types.ComponentClass<PlayClock>("PlayClock"); }

}  // namespace isles
