/*
 * Judges saves by key name: a key's prefix or suffix picks a rule, and two snapshots are compared
 * value by value under it. ConsistencyViolations needs only one snapshot and looks at the islands
 * alone. Both checks return readable lines and keep no state, so an empty list means nothing was
 * found broken.
 */
#include "ProgressRules.h"

#include <array>
#include <string_view>

namespace reliability {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  // Without the size test the subtraction would wrap around and substr would throw for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// The first match wins, so the order matters: "MoneyStacker_a_total_money" also ends in "_money"
// and would be NeverRises if that test came first.
KeyRule RuleFor(const std::string& key) {
  // Money piles store "..._total_money"; their amount comes and goes.
  if (StartsWith(key, "MoneyStacker_")) return KeyRule::None;
  if (EndsWith(key, "_money") || EndsWith(key, "_amount")) return KeyRule::NeverRises;
  for (std::string_view suffix : {"_unlock", "_isOpened", "_Rescued", "_focused", "_pickedUp"})
    if (EndsWith(key, suffix)) return KeyRule::StaysSet;
  if (StartsWith(key, "island-") && EndsWith(key, "-unlocked")) return KeyRule::StaysSet;
  if (key == "island" || key == "big_island_unlocked" || key == "SetPlayerSpeed" ||
      key == "SetPlayerCarryCapacity" || EndsWith(key, "_upgrade_level"))
    return KeyRule::NeverFalls;
  for (std::string_view prefix : {"SetSpeed_", "SetCapacity_", "SetUpgrade_"})
    if (StartsWith(key, prefix)) return KeyRule::NeverFalls;
  return KeyRule::None;
}

std::vector<std::string> ConsistencyViolations(const SaveSnapshot& snapshot) {
  std::vector<std::string> violations;
  long long unlocked = 0;
  for (const auto& [key, value] : snapshot.values)
    if (StartsWith(key, "island-") && EndsWith(key, "-unlocked") && value == 1) ++unlocked;
  // A missing counter reads as 1, and that 1 needs no unlocked flag. With one flag set, a counter
  // of 2 passes and 3 is reported; a lower counter passes too.
  const long long counter = snapshot.Int("island").value_or(1);
  if (counter > 1 + unlocked)
    violations.push_back("the island counter is " + std::to_string(counter) + " with " + std::to_string(unlocked) +
                         " islands unlocked");
  return violations;
}

std::vector<std::string> ProgressViolations(const SaveSnapshot& before, const SaveSnapshot& after) {
  std::vector<std::string> violations;
  // Walks the older snapshot, so a key that first appears in the newer one is not judged.
  for (const auto& [key, value] : before.values) {
    const KeyRule rule = RuleFor(key);
    if (rule == KeyRule::None || !value.is_number_integer()) continue;
    const long long was = value.get<long long>();
    const std::optional<long long> now = after.Int(key);
    if (!now) {
      violations.push_back(key + " was " + std::to_string(was) + " and is gone");
      continue;
    }
    // StaysSet binds only once the value was 1: 0 to 1 passes, 1 to 0 is broken.
    const bool broken = (rule == KeyRule::NeverRises && *now > was) || (rule == KeyRule::NeverFalls && *now < was) ||
                        (rule == KeyRule::StaysSet && was == 1 && *now != 1);
    if (broken) violations.push_back(key + " went from " + std::to_string(was) + " to " + std::to_string(*now));
  }
  return violations;
}

}  // namespace reliability
