#pragma once
// GuidePlan: what the player should do next for one build site, decided from plain numbers so the choice can
// be tested without a scene. The site still asks for products (by kind, in its own order) and money; the
// player carries products by kind up to a capacity and holds a balance.
//   - Products: bring them once the stack holds all of a kind still missing, or once it is full and holds
//     some; before that gather the first kind still missing (a stack full of other things is sold first).
//   - Money, once no product is missing: pay once the balance covers it; sell once what is carried covers
//     the shortfall or the stack is full; otherwise gather something to sell.
//   - Nothing asked for (a ticket opens it): go to the site.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace isles {

struct GuideSiteNeeds {
  std::vector<std::pair<std::string, int>> products;  // kind ("Log"), count still missing
  int money = 0;                                      // still required
};

struct GuidePlayerState {
  std::map<std::string, int> carried;  // kind -> count
  int capacity = -1;                   // -1: no limit
  int balance = 0;
};

enum class GuideAction {
  GoToSite,  // stand on the site's pay-in point
  Sell,      // take `kind` to a market
  Gather,    // get more of `kind`; empty: anything a market buys
};

struct GuideStep {
  GuideAction action = GuideAction::GoToSite;
  std::string kind;

  bool operator==(const GuideStep&) const = default;
};

// Money a market pays for one product of a kind; 0 when it buys none.
using SalePriceOf = int (*)(std::string_view kind);

GuideStep PlanGuideStep(const GuideSiteNeeds& needs, const GuidePlayerState& player, SalePriceOf salePrice);

}  // namespace isles
