#pragma once
// UpgradeItemInfo: one purchase of an upgrade — the step from level i to i + 1. Prices are in money.
#include <string>

namespace isles {

struct UpgradeItemInfo {
  std::string infoTitle;
  std::string icon;  // sprite name; empty = none (the item's own icon stays)
  int price = 0;
  int rewardPrice = 0;  // the second purchase path; -1 hides its button
};

}  // namespace isles
