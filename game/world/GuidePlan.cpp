#include "game/world/GuidePlan.h"

namespace isles {

namespace {

int CarriedOf(const GuidePlayerState& player, const std::string& kind) {
  const auto it = player.carried.find(kind);
  return it != player.carried.end() ? it->second : 0;
}

// The carried kind a market pays most for, and what everything carried sells for.
std::pair<std::string, long long> BestToSell(const GuidePlayerState& player, SalePriceOf salePrice) {
  std::string best;
  int bestPrice = 0;
  long long value = 0;
  for (const auto& [kind, count] : player.carried) {
    const int price = salePrice(kind);
    if (price <= 0 || count <= 0) continue;
    value += static_cast<long long>(price) * count;
    if (price > bestPrice) {
      bestPrice = price;
      best = kind;
    }
  }
  return {best, value};
}

}  // namespace

GuideStep PlanGuideStep(const GuideSiteNeeds& needs, const GuidePlayerState& player, SalePriceOf salePrice) {
  int total = 0;
  for (const auto& [kind, count] : player.carried) total += count;
  const bool full = player.capacity >= 0 && total >= player.capacity;
  const auto [sellable, value] = BestToSell(player, salePrice);

  const std::string* firstMissing = nullptr;
  for (const auto& [kind, missing] : needs.products) {
    if (missing <= 0) continue;
    if (firstMissing == nullptr) firstMissing = &kind;
    const int have = CarriedOf(player, kind);
    if (have >= missing || (have > 0 && full)) return {GuideAction::GoToSite, {}};
  }
  if (firstMissing != nullptr) {
    if (!full) return {GuideAction::Gather, *firstMissing};
    // Full of things the site does not take: make room first.
    if (!sellable.empty()) return {GuideAction::Sell, sellable};
    return {GuideAction::GoToSite, {}};
  }

  if (needs.money <= 0 || player.balance >= needs.money) return {GuideAction::GoToSite, {}};
  const long long shortfall = static_cast<long long>(needs.money) - player.balance;
  if (value > 0 && (value >= shortfall || full)) return {GuideAction::Sell, sellable};
  // Nothing left to make money with: the sign takes what the balance holds.
  if (full) return {GuideAction::GoToSite, {}};
  // Keep gathering what is already carried, so the stack sells as one.
  return {GuideAction::Gather, sellable};
}

}  // namespace isles
