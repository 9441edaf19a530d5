/*
 * Checks which target the planner picks for a given player and set of places, then how much a
 * target would take and how a direction becomes stick input. Small builders make the player and
 * the targets, Choose returns an index into the target list, and Chosen turns that into text such
 * as "market@20" for comparison. Targets lie along the x axis, where a smaller x counts as nearer
 * and also identifies the target in the result. Most rules are rows of one parameterised table, so
 * a change to one priority can flip several rows.
 */
#include "app/runner/AutoplayPlanner.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Autoplay.h"

namespace isles {
namespace {

using Kind = AutoplayTargetKind;

// The meaning of amount depends on the kind: a price for money sites and upgrade zones, a count of
// products for a pick-up, a sum for a money pile. A ticket site uses 1 when it lets the player in
// and 0 when it doesn't. An upgrade zone with -1 is finished, so a plain test of balance against
// price is not enough. The kinds are what a place gives, buys or takes in.
AutoplayTarget At(Kind kind, float x, float z, std::vector<std::string> kinds = {}, int amount = 0, int order = 0) {
  AutoplayTarget t;
  t.kind = kind;
  t.position = {x, 0.0f, z};
  t.kinds = std::move(kinds);
  t.amount = amount;
  t.order = order;
  return t;
}

// A product site states its demand per kind in needs, so kinds stays empty and amount 0.
AutoplayTarget Site(float x, std::map<std::string, int> needs, int order) {
  AutoplayTarget t = At(Kind::ProductSite, x, 0.0f, {}, 0, order);
  t.needs = std::move(needs);
  return t;
}

AutoplayPlayerView Carrying(std::map<std::string, int> kinds, int capacity, int money) {
  AutoplayPlayerView p;
  p.carriedKinds = std::move(kinds);
  // The total is summed from the kinds so that the two can't disagree: 2 Logs and 6 Stones make 8,
  // a full stack at capacity 8.
  for (const auto& [kind, count] : p.carriedKinds) p.carried += count;
  p.capacity = capacity;
  p.money = money;
  return p;
}

// Takes a copy and returns it changed, so it can wrap Carrying inside a table row.
AutoplayPlayerView Holding(int tickets, AutoplayPlayerView p) {
  p.tickets = tickets;
  return p;
}

// The kind of the chosen target and its x, or "none".
std::string Chosen(const AutoplayView& view) {
  // An empty result means that no target is worth going to, which is a valid answer and not an
  // error.
  const std::optional<AutoplayChoice> c = AutoplayPlanner::Choose(view);
  if (!c) return "none";
  const AutoplayTarget& t = view.targets[c->target];
  // The cast drops any fraction, so targets need whole x values, and different ones within a kind,
  // to be told apart.
  return std::string(ToString(t.kind)) + "@" + std::to_string(static_cast<int>(t.position.x));
}

// The same small island for every case: two trees, a rock, a market, a sawmill's input and output, a money
// site, a road section that wants logs, an upgrade zone; each case changes the player or the places.
struct PlanCase {
  // Also serves as the gtest case name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  // The stack decides many rows. With 8 places, four Planks no site wants are sold first, but
  // three ride along. Two Logs go straight to a site at 15 that wants 20, yet for one at 70 the
  // stack is filled up first. A full stack goes to 70 even if just two of its products are wanted
  // there.
  AutoplayPlayerView player;
  std::vector<AutoplayTarget> targets;
  // In the form Chosen returns: the kind's text, "@" and x, or "none".
  std::string expected;
};

std::vector<AutoplayTarget> Island() {
  // The prices are 50, 20 and 100. A balance of 0 therefore affords nothing, 30 covers just the
  // second money site, and 60 covers either, where the lower order wins. No product site is
  // included; the rows that need one add it through With.
  return {At(Kind::Resource, 10, 0, {"Log"}),
          At(Kind::Resource, 3, 0, {"Stone"}),
          At(Kind::Seller, 20, 0, {"Log", "Plank", "Stone"}),
          At(Kind::DropOff, 30, 0, {"Log"}),
          At(Kind::MoneySite, 40, 0, {}, 50, 1),
          At(Kind::MoneySite, 41, 0, {}, 20, 2),
          At(Kind::UpgradeZone, 60, 0, {}, 100)};
}

// Both lists are copies, and the extra targets go at the end, so the base targets keep their
// indices.
std::vector<AutoplayTarget> With(std::vector<AutoplayTarget> base, std::vector<AutoplayTarget> more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

class AutoplayPlannerTest : public ::testing::TestWithParam<PlanCase> {};

// The rows pin down an order of precedence. A rescue beats even a full stack and a balance of 500,
// and a held ticket beats an affordable money site. That site in turn beats a money pile or a new
// island, and each of those beats an upgrade the player could pay for.
TEST_P(AutoplayPlannerTest, ChoosesWhatASensiblePlayerWouldDoNext) {
  AutoplayView view;
  view.player = GetParam().player;
  view.targets = GetParam().targets;
  EXPECT_EQ(Chosen(view), GetParam().expected);
}

// Several rows come in pairs on either side of a threshold. At x 50 a pile of 200 is fetched but
// one of 60 is not, while 60 at x 90 is worth the walk when it lifts 450 past a price of 500. With
// 150 in hand, an upgrade for 100 is bought if the next site costs 500 but waits if it costs 180.
// A single Stone at 50 loses to a rock at 3 when all 8 places are free, but wins when 4 are. The
// generator at the end names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayPlannerTest,
    ::testing::Values(
        PlanCase{"AnEmptyHandedPoorPlayerGathersAtTheNearestResource", Carrying({}, 8, 0), Island(), "resource@3"},
        PlanCase{"AResourceWhoseProductASiteNeedsComesFirst", Carrying({}, 8, 0),
                 With(Island(), {Site(70, {{"Log", 5}}, 3)}), "resource@10"},
        PlanCase{"CarriedProductsThatCoverASitesNeedsGoThereBeforeAnythingElse", Carrying({{"Log", 5}}, 8, 500),
                 With(Island(), {Site(70, {{"Log", 5}}, 3)}), "product site@70"},
        PlanCase{"APartStackFillsUpBeforeTheLongTripToASite", Carrying({{"Log", 2}}, 8, 0),
                 With(Island(), {Site(70, {{"Log", 20}}, 3)}), "resource@10"},
        PlanCase{"AFullStackGoesToTheSiteThatWantsPartOfIt", Carrying({{"Log", 2}, {"Stone", 6}}, 8, 0),
                 With(Island(), {Site(70, {{"Log", 20}}, 3)}), "product site@70"},
        PlanCase{"ANearbySiteTakesAPartStack", Carrying({{"Log", 2}}, 8, 0),
                 With(Island(), {Site(15, {{"Log", 20}}, 3)}), "product site@15"},
        PlanCase{"APartStackGoesToTheSiteWhenNothingMoreOfWhatItWantsIsOffered", Carrying({{"Brick", 2}}, 8, 0),
                 With(Island(), {Site(70, {{"Brick", 20}}, 3)}), "product site@70"},
        PlanCase{"ProductsASiteWantsAreNotFedToAFactory", Carrying({{"Log", 3}}, 8, 0),
                 With(Island(), {Site(70, {{"Log", 20}}, 3)}), "resource@10"},
        PlanCase{"AStackHalfFullOfWhatNoSiteWantsIsSoldBeforeCollectingForASite", Carrying({{"Plank", 4}}, 8, 0),
                 With(Island(), {Site(70, {{"Stone", 20}}, 3)}), "market@20"},
        PlanCase{"AFewProductsNoSiteWantsRideAlongWhileCollectingForASite", Carrying({{"Plank", 3}}, 8, 0),
                 With(Island(), {Site(70, {{"Stone", 20}}, 3)}), "resource@3"},
        PlanCase{"AFactoryOutputASiteWantsIsCollectedBeforeAnother", Carrying({}, 8, 0),
                 With(Island(), {At(Kind::PickUp, 35, 0, {"Plank"}, 4), At(Kind::PickUp, 50, 0, {"Brick"}, 4),
                                 Site(70, {{"Brick", 20}}, 3)}),
                 "factory output@50"},
        PlanCase{"OfTwoAffordableSitesTheEarlierInTheSceneIsPaid", Carrying({}, 8, 60), Island(), "money site@40"},
        PlanCase{"ASiteTheBalanceDoesNotCoverIsSkippedForOneItDoes", Carrying({}, 8, 30), Island(), "money site@41"},
        PlanCase{"WithNoSiteAffordableAnAffordableUpgradeIsBought",
                 Carrying({}, 8, 150),
                 {At(Kind::MoneySite, 40, 0, {}, 500, 1), At(Kind::UpgradeZone, 60, 0, {}, 100),
                  At(Kind::Resource, 3, 0, {"Log"})},
                 "upgrades@60"},
        PlanCase{"AnUpgradeWaitsWhileTheNextSiteIsCloseToPaid",
                 Carrying({}, 8, 150),
                 {At(Kind::MoneySite, 40, 0, {}, 180, 1), At(Kind::UpgradeZone, 60, 0, {}, 100),
                  At(Kind::Resource, 3, 0, {"Log"})},
                 "resource@3"},
        PlanCase{"ALockedIslandIsWalkedIntoBeforeUpgradesAreBought",
                 Carrying({}, 8, 150),
                 {At(Kind::UpgradeZone, 60, 0, {}, 100), At(Kind::Island, 99, 0)},
                 "island@99"},
        PlanCase{"AnAffordableSiteIsPaidBeforeTheWalkToANewIsland",
                 Carrying({}, 8, 150),
                 {At(Kind::MoneySite, 40, 0, {}, 100, 1), At(Kind::Island, 99, 0)},
                 "money site@40"},
        PlanCase{"AHeldTicketIsSpentOnAnOpenTicketSiteBeforeMoneySites", Holding(1, Carrying({}, 8, 60)),
                 With(Island(), {At(Kind::TicketSite, 80, 0, {}, 1, 4)}), "ticket site@80"},
        PlanCase{"WithoutATicketATicketSiteIsLeftAlone", Holding(0, Carrying({}, 8, 60)),
                 With(Island(), {At(Kind::TicketSite, 80, 0, {}, 1, 4)}), "money site@40"},
        PlanCase{"ATicketSiteThatDoesNotLetThePlayerInYetIsLeftAlone", Holding(1, Carrying({}, 8, 60)),
                 With(Island(), {At(Kind::TicketSite, 80, 0, {}, 0, 4)}), "money site@40"},
        PlanCase{"AFinishedUpgradeZoneIsNotVisited",
                 Carrying({}, 8, 150),
                 {At(Kind::UpgradeZone, 60, 0, {}, -1), At(Kind::Resource, 3, 0, {"Log"})},
                 "resource@3"},
        PlanCase{"CarriedFactoryInputIsFedToTheFactory", Carrying({{"Log", 3}}, 8, 0), Island(), "factory input@30"},
        PlanCase{"AFullStackGoesToTheMarket", Carrying({{"Stone", 8}}, 8, 0), Island(), "market@20"},
        PlanCase{"OfTwoMarketsBuyingAsMuchTheNearerTakesTheStack", Carrying({{"Stone", 8}}, 8, 0),
                 With(Island(), {At(Kind::Seller, 8, 0, {"Log", "Plank", "Stone"})}), "market@8"},
        PlanCase{"AMarketThatBuysMoreOfTheStackIsWorthTheLongerWalk", Carrying({{"Stone", 5}, {"Brick", 3}}, 8, 0),
                 With(Island(), {At(Kind::Seller, 8, 0, {"Brick"})}), "market@20"},
        PlanCase{"APartStackKeepsGathering", Carrying({{"Stone", 3}}, 8, 0), Island(), "resource@3"},
        PlanCase{"ProductsASiteNeedsAreNotSold",
                 Carrying({{"Log", 8}}, 8, 0),
                 {At(Kind::Seller, 20, 0, {"Log"}), Site(70, {{"Log", 5}}, 3), At(Kind::Resource, 3, 0, {"Log"})},
                 "product site@70"},
        PlanCase{"WithNothingToGatherTheStackIsSold",
                 Carrying({{"Stone", 2}}, 8, 0),
                 {At(Kind::Seller, 20, 0, {"Stone"})},
                 "market@20"},
        PlanCase{"AFarOutputWithAFewOfWhatASiteNeedsLosesToARockThatGivesIt",
                 Carrying({}, 8, 0),
                 {Site(70, {{"Stone", 20}}, 3), At(Kind::Resource, 3, 0, {"Stone"}),
                  At(Kind::PickUp, 50, 0, {"Stone"}, 1)},
                 "resource@3"},
        PlanCase{"AFarOutputWithAFewProductsLosesToARockASiteWaitsFor",
                 Carrying({}, 8, 0),
                 {Site(70, {{"Stone", 20}}, 3), At(Kind::Resource, 3, 0, {"Stone"}),
                  At(Kind::PickUp, 50, 0, {"Plank"}, 1)},
                 "resource@3"},
        PlanCase{"AFarOutputHoldingAGoodShareOfTheRoomLeftIsWorthTheTrip",
                 Carrying({{"Log", 4}}, 8, 0),
                 {Site(70, {{"Stone", 20}}, 3), At(Kind::Resource, 3, 0, {"Stone"}),
                  At(Kind::PickUp, 50, 0, {"Stone"}, 1)},
                 "factory output@50"},
        PlanCase{"AFactoryOutputIsCollectedWhileThereIsRoom", Carrying({}, 8, 0),
                 With(Island(), {At(Kind::PickUp, 35, 0, {"Plank"}, 4)}), "factory output@35"},
        PlanCase{"AnEmptyFactoryOutputIsLeftAlone", Carrying({}, 8, 0),
                 With(Island(), {At(Kind::PickUp, 35, 0, {"Plank"}, 0)}), "resource@3"},
        PlanCase{"ACharacterToRescueComesFirst", Carrying({{"Log", 8}}, 8, 500),
                 With(Island(), {At(Kind::Rescue, 90, 0)}), "rescue@90"},
        PlanCase{"ASegwayOnOfferIsTakenUnlessRiding", Carrying({}, 8, 0), With(Island(), {At(Kind::Segway, 80, 0)}),
                 "segway@80"},
        PlanCase{"AMoneyPileWorthTheWalkIsCollectedBeforeUpgradesAndGathering",
                 Carrying({}, 8, 150),
                 {At(Kind::UpgradeZone, 60, 0, {}, 100), At(Kind::Resource, 3, 0, {"Log"}),
                  At(Kind::MoneyPile, 50, 0, {}, 200)},
                 "money pile@50"},
        PlanCase{"ASmallPileFarAwayIsNotWorthTheWalk",
                 Carrying({}, 8, 0),
                 {At(Kind::Resource, 3, 0, {"Log"}), At(Kind::MoneyPile, 50, 0, {}, 60)},
                 "resource@3"},
        PlanCase{"OfTwoPilesWorthTheWalkTheNearerIsCollected",
                 Carrying({}, 8, 0),
                 {At(Kind::MoneyPile, 50, 0, {}, 900), At(Kind::MoneyPile, 20, 0, {}, 100)},
                 "money pile@20"},
        PlanCase{"APileThatCompletesTheNextSitesPriceIsWorthAnyWalk",
                 Carrying({}, 8, 450),
                 {At(Kind::MoneySite, 40, 0, {}, 500, 1), At(Kind::Resource, 3, 0, {"Log"}),
                  At(Kind::MoneyPile, 90, 0, {}, 60)},
                 "money pile@90"},
        PlanCase{"AnAffordableSiteIsPaidBeforeAPileIsCollected",
                 Carrying({}, 8, 150),
                 {At(Kind::MoneySite, 40, 0, {}, 100, 1), At(Kind::MoneyPile, 5, 0, {}, 500)},
                 "money site@40"},
        PlanCase{"ALooseProductCloseByIsADetourWorthTaking", Carrying({{"Log", 2}}, 8, 0),
                 With(Island(), {At(Kind::Loose, 5, 0, {"Log"})}), "loose product@5"},
        PlanCase{"ALooseProductFarAwayIsNoDetour", Carrying({}, 8, 0),
                 With(Island(), {At(Kind::Loose, 40, 0, {"Log"})}), "resource@3"},
        PlanCase{"AFullStackPassesALooseProductBy", Carrying({{"Stone", 8}}, 8, 0),
                 With(Island(), {At(Kind::Loose, 5, 0, {"Log"})}), "market@20"},
        PlanCase{"NothingToDoChoosesNothing",
                 Carrying({{"Brick", 8}}, 8, 0),
                 {At(Kind::Seller, 20, 0, {"Log"})},
                 "none"}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(AutoplayPlanner, ARiderIgnoresTheSegwayPickUp) {
  AutoplayView view;
  view.player = Carrying({}, 8, 0);
  // Carrying has no argument for this, so it is set afterwards. The Segway is much the nearer
  // target, so distance alone would pick it.
  view.player.riding = true;
  view.targets = {At(Kind::Segway, 1, 0), At(Kind::Resource, 9, 0, {"Log"})};
  EXPECT_EQ(Chosen(view), "resource@9");
}

TEST(AutoplayPlanner, AProductSiteTakesNoMoreThanItStillNeeds) {
  const AutoplayPlayerView player = Carrying({{"Log", 6}, {"Stone", 2}}, 8, 0);
  // Each kind counts as the smaller of carried and needed: min(6, 4) Logs plus min(0, 3) Planks
  // gives 4.
  EXPECT_EQ(AutoplayPlanner::Deliverable(player, Site(0, {{"Log", 4}, {"Plank", 3}}, 0)), 4);
  // A market has no upper limit, so both Stones count; the Logs don't, as it doesn't buy them.
  EXPECT_EQ(AutoplayPlanner::Deliverable(player, At(Kind::Seller, 0, 0, {"Stone", "Brick"})), 2);
}

struct StickCase {
  engine::Vec3 direction;
  // In degrees; 0 looks along +z and 90 along +x.
  float cameraYaw;
  engine::Vec2 stick;
};

TEST(AutoplaySteering, TheStickTurnsWithTheCamera) {
  const StickCase cases[] = {
      {{0, 0, 1}, 0.0f, {0, 1}},    // straight ahead of an unturned camera: stick up
      {{1, 0, 0}, 0.0f, {1, 0}},    // to its right: stick right
      {{1, 0, 0}, 90.0f, {0, 1}},   // a camera turned to look along +x: that is ahead now
      {{0, 0, -3}, 0.0f, {0, -1}},  // any length: a unit stick
  };
  for (const StickCase& c : cases) {
    const engine::Vec2 stick = Autoplay::StickFor(c.direction, c.cameraYaw);
    // A tolerance is needed because the sine and cosine of 90 degrees are not exact in floating
    // point.
    EXPECT_NEAR(stick.x, c.stick.x, 1e-5f) << c.direction.x << "," << c.direction.z << " yaw " << c.cameraYaw;
    EXPECT_NEAR(stick.y, c.stick.y, 1e-5f) << c.direction.x << "," << c.direction.z << " yaw " << c.cameraYaw;
  }
  // Straight up has no horizontal part, so there is no direction to scale to unit length. The
  // result must be exactly zero, where dividing by the zero length would give NaN.
  const engine::Vec2 none = Autoplay::StickFor({0, 5, 0}, 30.0f);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
}

}  // namespace
}  // namespace isles
