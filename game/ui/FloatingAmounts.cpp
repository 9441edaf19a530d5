#include "game/ui/FloatingAmounts.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/ui/ImageElement.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/world/AutoDestroy.h"

namespace isles {

namespace {

// One text in the air and what it counts.
struct Tally {
  engine::Ref<engine::SceneNode> source;
  engine::Ref<FloatingText> text;
  std::string icon;
  char sign = '+';
  long long total = 0;
  double lastAt = 0.0;
};

// A few sources at a time at most (a seller and a site side by side); the list is pruned on every amount.
std::vector<Tally>& Tallies() {
  static std::vector<Tally> tallies;
  return tallies;
}

const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { Tallies().clear(); });
  return true;
}();

std::string Figure(char sign, long long total) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%c%lld", sign, total);
  return buffer;
}

}  // namespace

FloatingText* FloatingAmounts::Gain(engine::SceneNode& source, int amount) {
  return Show(source, amount, '+', kMoneyIcon);
}

FloatingText* FloatingAmounts::Payment(engine::SceneNode& site, int amount, std::string_view icon) {
  return Show(site, amount, '-', icon);
}

FloatingText* FloatingAmounts::Show(engine::SceneNode& source, int amount, char sign, std::string_view icon) {
  if (amount <= 0) return nullptr;
  std::vector<Tally>& tallies = Tallies();
  std::erase_if(tallies, [](const Tally& t) { return !t.text || !t.source; });
  const double now = engine::Time::Now();
  for (Tally& tally : tallies) {
    if (tally.source != &source || tally.sign != sign || tally.icon != icon) continue;
    if (now - tally.lastAt > kBurstSeconds) continue;
    tally.total += amount;
    tally.lastAt = now;
    tally.text->Renew(Figure(sign, tally.total));
    return tally.text.Get();
  }

  FloatingTextSpawner* spawner = FloatingTextSpawner::instance.Get();
  if (spawner == nullptr) return nullptr;
  FloatingText* text =
      spawner->SpawnFloatingText(Figure(sign, amount), source.GetPosition(), {0.0f, kLift, 0.0f}, kSeconds);
  if (text == nullptr) return nullptr;
  if (engine::ImageElement* picture = text->sprRenderer.Get()) picture->sprite = std::string(icon);
  // The template's removal is timed for its own texts; these end with their own life.
  if (AutoDestroy* removal = text->GetNode().GetComponent<AutoDestroy>()) removal->timeToDestroy = kSeconds;
  // A source that stopped counting gives its slot to this one.
  std::erase_if(tallies, [&source, sign, icon](const Tally& t) {
    return t.source == &source && t.sign == sign && t.icon == icon;
  });
  tallies.push_back({&source, text, std::string(icon), sign, amount, now});
  return text;
}

}  // namespace isles
