#pragma once
// The player's settings for progress while the game is closed, as the settings popup shows and changes
// them: a switch (stored under kEnabledKey, on unless set to 0) and the longest time away that is played
// out, in minutes (kCapKey; missing: the tuning value RemoteValues::OfflineCapMinutes). The popup steps the
// cap through kCapChoices.
#include <array>
#include <string>

namespace isles {

class OfflineProgressSettings {
 public:
  OfflineProgressSettings() = delete;

  static constexpr const char* kEnabledKey = "OfflineProgress";
  static constexpr const char* kCapKey = "OfflineCapMinutes";
  static constexpr std::array<int, 5> kCapChoices = {30, 60, 120, 240, 480};

  static bool Enabled();
  static void SetEnabled(bool on);
  // The stored cap, else the tuning value; at least one minute.
  static int CapMinutes();
  static void SetCapMinutes(int minutes);
  // The choice after `minutes` (the first one larger, wrapping round to the smallest).
  static int NextCapChoice(int minutes);
  // "30 min", "2 h", "1 h 30 min".
  static std::string CapText(int minutes);
};

}  // namespace isles
