/*
 * Runs PlanGuideStep over a table of situations and compares the action and the product kind it
 * returns. The function gets plain values, what the site still needs and what the player holds,
 * plus a function for sale prices, so no world is built here. In the table a site is written as
 * its missing products and then its price, a player as the carried products, the stack limit and
 * the balance.
 */
#include "game/world/GuidePlan.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/production/ProductSeller.h"

namespace {

using isles::GuideAction;
using isles::GuidePlayerState;
using isles::GuideSiteNeeds;
using isles::GuideStep;

TEST(GuidePlanTest, TheStepFollowsWhatTheSiteStillAsksForAndWhatThePlayerHolds) {
  struct Case {
    const char* what;
    GuideSiteNeeds needs;
    GuidePlayerState player;
    GuideStep expected;
  };
  // At a price of 40 and a balance of 30 the shortfall is 10: four logs at 2 bring 8, so gathering
  // goes on, while five bring 10 and are sold. An empty kind means that no single product is
  // meant. A missing amount of 0, as for "Brick" in one row, is already supplied and is skipped,
  // and a limit of -1 means no limit.
  const Case cases[] = {
      {"a newcomer short of the price with nothing to sell gathers anything that sells",
       {{}, 40},
       {{}, 8, 30},
       {GuideAction::Gather, ""}},
      {"logs that do not cover the shortfall yet: keep chopping logs",
       {{}, 40},
       {{{"Log", 4}}, 8, 30},
       {GuideAction::Gather, "Log"}},
      {"logs that cover the shortfall are sold", {{}, 40}, {{{"Log", 5}}, 8, 30}, {GuideAction::Sell, "Log"}},
      {"a full stack is sold even when it does not cover the price",
       {{}, 400},
       {{{"Log", 8}}, 8, 0},
       {GuideAction::Sell, "Log"}},
      {"the kind a market pays most for is sold first",
       {{}, 400},
       {{{"Log", 3}, {"Plank", 5}}, 8, 0},
       {GuideAction::Sell, "Plank"}},
      {"a balance that covers the price goes to the site",
       {{}, 40},
       {{{"Log", 2}}, 8, 40},
       {GuideAction::GoToSite, ""}},
      {"a stack full of what no market buys goes to pay what the balance holds",
       {{}, 40},
       {{{"Gem", 8}}, 8, 10},
       {GuideAction::GoToSite, ""}},
      {"a road of logs with no logs carried: chop", {{{"Log", 8}}, 0}, {{}, 8, 1000}, {GuideAction::Gather, "Log"}},
      {"some logs and room for more: chop on",
       {{{"Log", 8}}, 0},
       {{{"Log", 3}}, 8, 0},
       {GuideAction::Gather, "Log"}},
      {"all the logs still missing are carried",
       {{{"Log", 8}}, 0},
       {{{"Log", 8}}, 8, 0},
       {GuideAction::GoToSite, ""}},
      {"a full stack with some of them goes to the site",
       {{{"Log", 8}}, 0},
       {{{"Log", 2}, {"Stone", 6}}, 8, 0},
       {GuideAction::GoToSite, ""}},
      {"a stack full of other things is sold to make room",
       {{{"Plank", 8}}, 0},
       {{{"Stone", 8}}, 8, 0},
       {GuideAction::Sell, "Stone"}},
      {"any kind of several carried in full goes to the site",
       {{{"Brick", 8}, {"Stone", 8}}, 0},
       {{{"Stone", 8}}, 20, 0},
       {GuideAction::GoToSite, ""}},
      {"the first kind still missing is gathered",
       {{{"Brick", 0}, {"Stone", 8}}, 0},
       {{}, 20, 0},
       {GuideAction::Gather, "Stone"}},
      {"products come before the money of the same site",
       {{{"Plank", 16}}, 80},
       {{}, 8, 1000},
       {GuideAction::Gather, "Plank"}},
      {"no limit to the stack never counts as full",
       {{}, 400},
       {{{"Log", 50}}, -1, 0},
       {GuideAction::Gather, "Log"}},
      {"nothing asked for (a ticket) goes to the site", {{}, 0}, {{}, 8, 0}, {GuideAction::GoToSite, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Uses the seller's real prices, so the rows about shortfalls depend on them and must be
    // adapted when a price changes.
    const GuideStep step = isles::PlanGuideStep(c.needs, c.player, &isles::ProductSeller::SalePrice);
    // Compared as numbers so that a failure prints readable values.
    EXPECT_EQ(static_cast<int>(step.action), static_cast<int>(c.expected.action));
    EXPECT_EQ(step.kind, c.expected.kind);
  }
}

}  // namespace
