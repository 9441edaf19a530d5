#pragma once
// AutoplayPlanner: the bot's choice of where to go next, as a sensible player would make it. In order:
//   1. a character to rescue, then a Segway on offer (while not riding), then a loose product close by
//      (within kLooseDetour, while the stack has room);
//   2. carried products that a product site still needs (sites unlock the map), once the trip is worth it:
//      the stack is full, it holds all the site wants, the site is within kNearSite, or nothing more of what
//      it wants can be picked up;
//   3. the earliest ticket site that lets the player in, while a ticket is held;
//   3b. the earliest money site (scene order) whose debt the balance covers;
//   4. a locked island's unlock trigger (the way there may not be built yet: the bot gives up and retries);
//   4b. a money pile worth the walk: at least kPileLeast plus kPilePerMetre for each metre away (a pile that
//      would let the balance cover the next money site is always worth it);
//   5. an upgrade zone whose cheapest level the balance covers and costs at most half of the next money
//      site's debt (a site close to paid is paid first);
//   6. carried products a factory takes, while it has room (products a site wants are kept for the site);
//   6b. a stack at least half full of products no site wants, while a site wants some, goes to the market;
//   7. a factory's finished products, while the stack has room — those a site wants first (one further than
//      kNearSite only when it holds at least 1/kPickUpShare of the room left, or no tree or rock gives what
//      a site needs);
//   8. a full stack (or nothing left to gather) goes to the market that buys the most of it;
//   9. otherwise the nearest tree or rock — one whose product a site still needs first.
// Nothing suitable: no choice (the bot stands still). Pure: it reads only the view.
#include <optional>
#include <string>

#include "app/runner/AutoplayView.h"

namespace isles {

struct AutoplayChoice {
  std::size_t target = 0;  // index into AutoplayView::targets
  std::string why;         // one short phrase, for the log
};

class AutoplayPlanner {
 public:
  static constexpr float kLooseDetour = 15.0f;  // ground-plane metres
  static constexpr float kNearSite = 20.0f;
  static constexpr int kPileLeast = 40;
  static constexpr float kPilePerMetre = 1.0f;
  static constexpr int kPickUpShare = 4;

  static std::optional<AutoplayChoice> Choose(const AutoplayView& view);
  // Products of `player` that `target` takes (its kinds or its remaining needs).
  static int Deliverable(const AutoplayPlayerView& player, const AutoplayTarget& target);
};

}  // namespace isles
