/*
 * Converts between easing curves and their names through one table indexed by enum value. Matching
 * is exact and case-sensitive.
 */
#include "engine/tween/Ease.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<const char*, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};
// This checks the count only. A name placed out of enum order would still compile and select the
// wrong curve.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);
}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace engine
