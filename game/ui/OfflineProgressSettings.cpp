/*
 * Keeps the switch and the time cap in the prefs store, read afresh on each call with no copy held
 * here.
 */
#include "game/ui/OfflineProgressSettings.h"

#include <algorithm>

#include "config/RemoteValues.h"
#include "engine/prefs/Prefs.h"

namespace isles {

bool OfflineProgressSettings::Enabled() { return engine::Prefs::GetInt(kEnabledKey, 1) != 0; }

void OfflineProgressSettings::SetEnabled(bool on) { engine::Prefs::SetInt(kEnabledKey, on ? 1 : 0); }

int OfflineProgressSettings::CapMinutes() {
  const int stored = engine::Prefs::GetInt(kCapKey, 0);
  // A stored 0 counts as missing; the outer max also lifts a tuning value below 1.
  return std::max(1, stored > 0 ? stored : RemoteValues::OfflineCapMinutes);
}

void OfflineProgressSettings::SetCapMinutes(int minutes) { engine::Prefs::SetInt(kCapKey, std::max(1, minutes)); }

int OfflineProgressSettings::NextCapChoice(int minutes) {
  for (const int choice : kCapChoices) {
    // Strictly larger: 60 gives 120, an unlisted 90 also gives 120, and 480 leaves the loop and
    // gives 30.
    if (choice > minutes) return choice;
  }
  return kCapChoices.front();
}

std::string OfflineProgressSettings::CapText(int minutes) {
  const int hours = minutes / 60, rest = minutes % 60;
  if (hours == 0) return std::to_string(rest) + " min";
  std::string text = std::to_string(hours) + " h";
  if (rest > 0) text += " " + std::to_string(rest) + " min";
  return text;
}

}  // namespace isles
