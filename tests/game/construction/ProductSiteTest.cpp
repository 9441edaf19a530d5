/*
 * Tests the pay-in point that collects several kinds of product and money before its site is
 * built. OpenSite turns a Plan into a configured point, and the tests then step the player onto it
 * and let time run. Takes lower the amounts in the point's requirements, which the rows display
 * and the store keeps as JSON under kKey, with the money under a key of its own. A restart keeps
 * the store but not the world, so the scene and the player must be made again.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/ConstructorItemUI.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/RequirementsSaveData.h"
#include "framework/core/CurrentGame.h"
#include "tests/game/construction/PaySiteScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using isles::ConstructorProductInteractor;
using isles::CurrentGame;
using isles::RequirementItem;
using paysitetest::kKey;

class ProductSiteTest : public paysitetest::PaySiteScene {
 protected:
  // With money left at 0 the products alone complete the site. The product tick is the time in
  // seconds between two takes.
  struct Plan {
    std::vector<std::pair<const char*, int>> needs;  // kind, amount, in configured order
    int money = 0;
    float productTick = 0.5f;
  };

  // A product site asking for `plan`, with rows, opened; the player away.
  ConstructorProductInteractor& OpenSite(const Plan& plan) {
    // The row template must be provided before it is loaded by path further down. Its amountText
    // field is a path that starts at the row's own root, hence "Row/Amount".
    testkit::ProvideResourceJson("templates/test/Row", R"({"name": "Row",
        "components": [{"type": "ConstructorItemUI", "fields": {"amountText": "Row/Amount"}}],
        "children": [{"name": "Amount", "components": [{"type": "TextLabel"}]}]})");
    // Carry needs the stack that MakePlayer creates, so tests that fill it first have made the
    // player already. Others get one here.
    if (player == nullptr) MakePlayer();
    ConstructorProductInteractor& point = MakePoint<ConstructorProductInteractor>();
    for (const auto& [kind, amount] : plan.needs)
      point.requirements.items.push_back(RequirementItem{&Kind(kind), amount});
    point.moneyAmount = plan.money;
    point.tickDuration = 0.1f;
    point.productTickDuration = plan.productTick;
    point.uiContents = &CreateNode("Rows", &point.GetNode());
    point.constructorItemUIPrefab = engine::Resources::Load<engine::Template>("templates/test/Row").Get();
    // Opening comes last, because the stored progress, the rows and a possible build at load all
    // depend on the fields set above.
    Open();
    return point;
  }

  // Reads what is still owed, not what was asked, in the configured order. After two logs a plan
  // of 3 logs and 5 planks gives {1, 5}.
  static std::vector<int> Amounts(const ConstructorProductInteractor& point) {
    std::vector<int> out;
    for (const RequirementItem& item : point.requirements.items) out.push_back(item.amount);
    return out;
  }
  // The rows under the point: (shown, text) each, money first.
  static std::vector<std::pair<bool, std::string>> Rows(const ConstructorProductInteractor& point) {
    std::vector<std::pair<bool, std::string>> out;
    engine::SceneNode& rows = *point.uiContents;
    for (std::size_t i = 0; i < rows.GetChildCount(); ++i) {
      const isles::ConstructorItemUI* row = rows.GetChild(i).GetComponent<isles::ConstructorItemUI>();
      // Hidden rows are listed as well, so a finished requirement keeps its index.
      out.emplace_back(rows.GetChild(i).IsActiveSelf(), row->amountText->text);
    }
    return out;
  }
};

TEST_F(ProductSiteTest, TheSiteIsBuiltOnlyOnceBothItsProductsAndItsMoneyAreIn) {
  struct Case {
    int logs;
    int balance;
    bool built;
    int logsLeft;
    int moneyLeft;
  };
  // The second case delivers both logs but has no money, so 5 stays owed. The third pays all the
  // money but lacks one log. Neither half may build the site alone.
  for (const Case c : {Case{2, 100, true, 0, 0}, Case{2, 0, false, 0, 5}, Case{1, 100, false, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.logs << " logs, " << c.balance << " money");
    RestartWorld();
    // The store survives a restart, so without this a case would start from the progress of the
    // one before.
    Prefs().DeleteAll();
    Reset();
    player = nullptr;
    MakePlayer();
    Carry("Log", c.logs);
    ConstructorProductInteractor& point = OpenSite({{{"Log", 2}}, 5});
    CurrentGame::SetMoney(c.balance);
    StepOn();
    StepSeconds(3.0);

    EXPECT_EQ(site->isBuilt(), c.built);
    EXPECT_EQ(Carried("Log"), 0);
    // The sum paid is the price of 5 less what is still owed: 100 - (5 - 0) = 95 when paid in
    // full, and 0 - (5 - 5) = 0 without money.
    EXPECT_EQ(CurrentGame::money(), c.balance - (5 - c.moneyLeft));
    if (!c.built) {
      EXPECT_EQ(Amounts(point), std::vector<int>{c.logsLeft});
      EXPECT_EQ(point.requiredMoney(), c.moneyLeft);
    } else {
      EXPECT_TRUE(SignGone());
      // The default of -5 tells a stored 0 apart from a key that was never written.
      EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_money", -5), 0);
    }
  }
}

TEST_F(ProductSiteTest, MoneyStillMissingKeepsTheRoutineGoingUntilTheLastPaymentBuilds) {
  MakePlayer();
  Carry("Log", 1);
  ConstructorProductInteractor& point = OpenSite({{{"Log", 1}}, 30});
  StepOn();
  StepSeconds(1.0);
  ASSERT_EQ(Amounts(point), std::vector<int>{0});
  EXPECT_FALSE(site->isBuilt());

  // The player has stayed in the zone with nothing to pay, so the money must be noticed without a
  // new entry. The price of 30 then leaves 70.
  CurrentGame::SetMoney(100);
  StepSeconds(2.0);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(CurrentGame::money(), 70);
}

TEST_F(ProductSiteTest, WalkingThroughTheZoneTakesNeitherProductsNorMoney) {
  MakePlayer();
  Carry("Log", 3);
  OpenSite({{{"Log", 3}}, 20});
  CurrentGame::SetMoney(100);
  Walk();
  StepOn();
  // Two seconds would be enough for several product ticks of 0.5 s and many money ticks of 0.1 s,
  // so only the walking can explain that nothing is taken.
  StepSeconds(2.0);
  StepOff();
  StepSeconds(0.5);

  EXPECT_EQ(Carried("Log"), 3);
  EXPECT_EQ(CurrentGame::money(), 100);
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(ProductSiteTest, LeavingAndComingBackStartsTheProductTimerAgain) {
  MakePlayer();
  Carry("Log", 2);
  ConstructorProductInteractor& point = OpenSite({{{"Log", 2}}, 0, 0.5f});
  StepOn();
  StepSeconds(0.4);
  StepOff();
  StepSeconds(0.2);
  StepOn();
  StepSeconds(0.4);
  EXPECT_EQ(Amounts(point), std::vector<int>{2}) << "0.8 s inside, but never 0.5 s at a stretch";
  // This brings the second stay to 0.6 s, past one full tick of 0.5 s, and exactly one log goes.
  StepSeconds(0.2);
  EXPECT_EQ(Amounts(point), std::vector<int>{1});
}

TEST_F(ProductSiteTest, EachProductTickTakesOneOfEveryKindStillNeededThatThePlayerCarries) {
  MakePlayer();
  Carry("Log", 3);
  Carry("Plank", 3);
  // Stone is asked for but never carried. It must stay at 2 without holding up the other kinds,
  // and it keeps the site unbuilt to the end.
  ConstructorProductInteractor& point = OpenSite({{{"Log", 3}, {"Plank", 2}, {"Stone", 2}}, 0, 0.5f});
  StepOn();
  StepSeconds(0.6);
  EXPECT_EQ(Amounts(point), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(Carried("Log"), 2);
  EXPECT_EQ(Carried("Plank"), 2);

  // At 1.1 s in all the second tick has passed, and it completes the planks. The third, at about
  // 1.5 s, takes only a log, so one of the three planks stays with the player.
  StepSeconds(0.5);
  EXPECT_EQ(Amounts(point), (std::vector<int>{1, 0, 2}));
  StepSeconds(1.0);
  EXPECT_EQ(Amounts(point), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(Carried("Plank"), 1) << "a kind already complete takes no more";
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(ProductSiteTest, ATakenProductFliesToThePointShrinksAndIsGone) {
  MakePlayer();
  Carry("Log", 1);
  // Two logs are asked for but one is carried, so the site is not built and its point remains as
  // the target of the flight.
  OpenSite({{{"Log", 2}}, 0, 0.1f});
  StepOn();
  StepSeconds(0.15);
  ASSERT_EQ(Carried("Log"), 0);
  std::vector<isles::ProductItem*> flying;
  World().FindComponents(flying, true);
  ASSERT_EQ(flying.size(), 1u);
  // The log has left the carried stack and hangs at the root of the world while it flies.
  EXPECT_EQ(flying[0]->GetNode().GetParent(), nullptr);
  StepSeconds(0.4);
  // The old pointer may name an item that is already destroyed, so the list is emptied and never
  // read again.
  flying.clear();
  World().FindComponents(flying, true);
  EXPECT_TRUE(flying.empty());
}

TEST_F(ProductSiteTest, TheRowsShowTheMoneyFirstThenEachRequirementAndHideWhenDone) {
  MakePlayer();
  Carry("Log", 1);
  ConstructorProductInteractor& point = OpenSite({{{"Log", 1}, {"Plank", 4}}, 12});
  using Rows_ = std::vector<std::pair<bool, std::string>>;
  EXPECT_EQ(Rows(point), (Rows_{{true, "12"}, {true, "1"}, {true, "4"}}));

  // Exactly the price, so the money and the single log are both completed. The missing planks keep
  // the site unbuilt, and its rows can still be read.
  CurrentGame::SetMoney(12);
  StepOn();
  StepSeconds(2.0);
  const Rows_ rows = Rows(point);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].first);
  EXPECT_FALSE(rows[1].first);
  EXPECT_EQ(rows[2], (std::pair<bool, std::string>{true, "4"}));
}

TEST_F(ProductSiteTest, ProgressIsStoredAsJsonAndReadBackByPositionAfterARestart) {
  MakePlayer();
  Carry("Log", 2);
  ConstructorProductInteractor& point = OpenSite({{{"Log", 3}, {"Plank", 5}}, 0});
  StepOn();
  // Two ticks of 0.5 s fit in here, so the logs go from 3 to 1. No plank is carried, and that
  // amount stays at 5.
  StepSeconds(1.2);
  ASSERT_EQ(Amounts(point), (std::vector<int>{1, 5}));

  const nlohmann::json stored = nlohmann::json::parse(engine::Prefs::GetString(kKey));
  ASSERT_TRUE(stored.contains("items"));
  ASSERT_EQ(stored["items"].size(), 2u);
  EXPECT_EQ(stored["items"][0]["productDefinition"], "Log");
  EXPECT_EQ(stored["items"][0]["amount"], 1);
  EXPECT_EQ(stored["items"][1]["productDefinition"], "Plank");
  EXPECT_EQ(stored["items"][1]["amount"], 5);

  RestartWorld();
  Reset();
  // OpenSite makes a player only when this is null; the old pointer belongs to the world that was
  // torn down.
  player = nullptr;
  // The same site with its requirements configured the other way round: the amounts follow the positions.
  ConstructorProductInteractor& again = OpenSite({{{"Plank", 5}, {"Log", 3}}, 0});
  // The stored 1 was for logs but now applies to planks, as they come first. Matching by name
  // would have given {5, 1}.
  EXPECT_EQ(Amounts(again), (std::vector<int>{1, 5}));
  EXPECT_EQ(again.GetNode().GetName(), "Bridge_interactor");
}

TEST_F(ProductSiteTest, ACompleteSiteIsRebuiltSilentlyAtLoad) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> needs;
    const char* stored;  // the stored requirements, or null
  };
  // An empty list without a price counts as complete, and so does a stored amount of 0 for the
  // only product.
  for (const Case& c :
       {Case{"nothing asked", {}, nullptr},
        Case{"all delivered", {{"Log", 2}}, R"({"items":[{"productDefinition":"Log","amount":0}]})"}}) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Prefs().DeleteAll();
    Reset();
    player = nullptr;
    // Each effect played is counted as a tap, so the zero below means something only with an audio
    // manager present.
    MakeAudio();
    if (c.stored != nullptr) Prefs().SetString(kKey, c.stored);
    OpenSite({c.needs, 0});
    EXPECT_TRUE(site->isBuilt());
    EXPECT_TRUE(SignGone());
    EXPECT_EQ(Taps(), 0);
  }
}

TEST_F(ProductSiteTest, UnreadableStoredProgressIsReportedAndTheConfiguredAmountsStay) {
  // This parses as JSON, but "items" is a number and not a list. The report has to name the key.
  Prefs().SetString(kKey, "{\"items\": 3}");
  ConstructorProductInteractor& point = OpenSite({{{"Log", 2}}, 0});
  EXPECT_EQ(Amounts(point), std::vector<int>{2});
  EXPECT_TRUE(Log().Has("Island_Bridge_interactor"));
}

TEST_F(ProductSiteTest, ANonPermanentPointKeepsNoProductsButStillStoresItsMoney) {
  MakePlayer();
  Carry("Log", 1);
  // Set up by hand because OpenSite makes permanent points.
  ConstructorProductInteractor& point = MakePoint<ConstructorProductInteractor>(false);
  point.requirements.items.push_back(RequirementItem{&Kind("Log"), 3});
  point.moneyAmount = 50;
  Open();
  CurrentGame::SetMoney(10);
  StepOn();
  StepSeconds(1.0);

  // One log lowers 3 to 2, and the balance of 10 lowers the price from 50 to 40. Only the 40
  // reaches the store.
  EXPECT_EQ(Amounts(point), std::vector<int>{2});
  EXPECT_FALSE(engine::Prefs::HasKey(point.storageKey()));
  EXPECT_EQ(engine::Prefs::GetInt(point.storageKey() + "_money", -5), 40);
}

TEST_F(ProductSiteTest, ASiteThatIsNotAvailableIgnoresThePlayer) {
  MakePlayer();
  Carry("Log", 2);
  ConstructorProductInteractor& point = OpenSite({{{"Log", 2}}, 0});
  // Changed after opening, since Open is what makes the site available.
  site->available = false;
  StepOn();
  StepSeconds(1.0);
  EXPECT_EQ(Amounts(point), std::vector<int>{2});
  EXPECT_EQ(Carried("Log"), 2);
}

TEST(RequirementsSaveDataTest, StoredAmountsAreReadOnlyFromWellFormedText) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> amounts;
  };
  // A single item without an amount rejects the whole text, while a missing product name or a
  // negative amount is accepted. An empty list is a valid result and differs from no result.
  for (const Case& c :
       {Case{R"({"items":[{"productDefinition":"Log","amount":2},{"amount":-1}]})", std::vector<int>{2, -1}},
        Case{R"({"items":[]})", std::vector<int>{}},
        Case{R"({"items":[{"productDefinition":"Log"}]})", std::nullopt}, Case{R"({"items":{}})", std::nullopt},
        Case{R"([1,2])", std::nullopt}, Case{"not json", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isles::RequirementsSaveData::AmountsFromJson(c.text), c.amounts);
  }
}

}  // namespace
