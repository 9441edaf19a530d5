/*
 * Checks the figures that rise from a scene node when something is gained or paid there. The
 * fixture places a spawner with its text template and two source nodes; the tests then call Gain
 * or Payment, step the clock and compare what Shown reads back from the scene. Amounts merge into
 * one text as long as source, sign and icon match and the pause stays short, so most checks are
 * about when a second text appears. With a non-positive amount or no spawner the calls return
 * null.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/FloatingAmounts.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::FloatingAmounts;
using isles::FloatingText;

class FloatingAmountsTest : public uitest::UiTest {
 protected:
  FloatingAmountsTest() {
    // The node's name matters: a later test looks it up by this path in order to destroy it.
    auto& spawner = CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>();
    spawner.floatingTextWithSpritePrefab =
        engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
    // Off the origin, so that the position check can tell a text placed at its source from one
    // left at zero.
    market.SetPosition({3.0f, 0.0f, -4.0f});
  }

  // What the floating texts in the scene read, with their icons: "+6 money".
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    // The order of the result is the order of the walk, so tests that expect two texts sort it
    // before comparing.
    World().WalkNodes([&](engine::SceneNode& node) {
      const FloatingText* text = node.GetComponent<FloatingText>();
      if (text == nullptr || !text->text) return;
      shown.push_back(text->text->text + (text->sprRenderer ? " " + text->sprRenderer->sprite : std::string()));
    });
    return shown;
  }

  // Member initialisers run before the constructor body, which is why the body can already move
  // this node.
  engine::SceneNode& market = CreateNode("Market");
  engine::SceneNode& site = CreateNode("Site");
};

TEST_F(FloatingAmountsTest, AGainRisesAsPlusItsAmountWithTheMoneyIconAboveItsSource) {
  FloatingText* text = FloatingAmounts::Gain(market, 16);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{"+16 money"});
  EXPECT_EQ(text->GetNode().GetPosition(), market.GetPosition() + engine::Vec3(0.0f, FloatingAmounts::kLift, 0.0f));
  EXPECT_FLOAT_EQ(text->duration, FloatingAmounts::kSeconds);
}

TEST_F(FloatingAmountsTest, ABurstOfPaymentsCountsUpInOneTextThatLivesOnUntilTheBurstEnds) {
  // Forty ticks of 0.05 s: two seconds of paying, longer than one text lives.
  for (int tick = 0; tick < 40; ++tick) {
    FloatingAmounts::Payment(site, 5);
    StepSeconds(0.05);
  }
  // 40 payments of 5 add up to one figure of 200 instead of forty texts.
  EXPECT_EQ(Shown(), std::vector<std::string>{"-200 money"});
  std::vector<FloatingText*> texts;
  World().FindComponents(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0]->text->color.a, 1.0f) << "no fading while the figure still counts";
  // The bound has no term for the site's own height, so it relies on the site standing at height
  // 0.
  EXPECT_LT(texts[0]->GetNode().GetPosition().y, FloatingAmounts::kLift + FloatingText::kRise + 1e-3f)
      << "renewed again and again it rises no higher than one text does";

  // The lifetime runs from the last payment, not the first, so one more lifetime and a small
  // margin must pass.
  StepSeconds(FloatingAmounts::kSeconds + 0.1);
  EXPECT_TRUE(Shown().empty()) << "gone once its last amount is a lifetime old";
}

// A payment of 3 at the site is followed, after the pause, by a second amount of 4 described by
// these fields.
struct SeparateCase {
  const char* what;
  bool sameSource;
  bool payment;
  // Used for payments; the gain branch passes no icon and is expected to show money.
  const char* icon;
  double pause;
  // In sorted order, where '+' comes before '-', so "+4 money" precedes "-3 money".
  std::vector<std::string> shown;
};

class FloatingAmountsSeparateTest : public FloatingAmountsTest,
                                    public ::testing::WithParamInterface<SeparateCase> {};

TEST_P(FloatingAmountsSeparateTest, OnlyAmountsOfOneSourceSignAndIconInQuickSuccessionAddUp) {
  const SeparateCase& c = GetParam();
  FloatingAmounts::Payment(site, 3);
  StepSeconds(c.pause);
  engine::SceneNode& source = c.sameSource ? site : market;
  if (c.payment) {
    FloatingAmounts::Payment(source, 4, c.icon);
  } else {
    FloatingAmounts::Gain(source, 4);
  }
  std::vector<std::string> shown = Shown();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, c.shown) << c.what;
}

// The first case is the baseline in which 3 and 4 merge into 7. The others each change one
// property of it, so a failure points at the property that no longer separates the texts.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FloatingAmountsSeparateTest,
    ::testing::Values(
        SeparateCase{"the same burst", true, true, "money", 0.05, {"-7 money"}},
        SeparateCase{"another site", false, true, "money", 0.05, {"-3 money", "-4 money"}},
        SeparateCase{"logs into the same site", true, true, "log", 0.05, {"-3 money", "-4 log"}},
        SeparateCase{"a gain at the same place", true, false, "money", 0.05, {"+4 money", "-3 money"}},
        SeparateCase{
            "after a pause", true, true, "money", FloatingAmounts::kBurstSeconds + 0.1, {"-3 money", "-4 money"}}),
    [](const ::testing::TestParamInfo<SeparateCase>& info) {
      // Test names may not contain spaces, so they become underscores; the descriptions must stay
      // distinct and otherwise use plain letters.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(FloatingAmountsTest, NothingShowsForNoAmountOrWithoutASpawner) {
  EXPECT_EQ(FloatingAmounts::Gain(market, 0), nullptr);
  EXPECT_EQ(FloatingAmounts::Payment(site, -5), nullptr);
  EXPECT_TRUE(Shown().empty());

  // The spawner goes and a frame passes, so the null below comes from its absence and not from the
  // amount, which is a valid 2.
  World().Destroy(*World().FindByPath("Spawner"));
  StepFrame();
  EXPECT_EQ(FloatingAmounts::Gain(market, 2), nullptr);
}

TEST_F(FloatingAmountsTest, ASourceThatIsGoneLeavesItsTextToFinishAndTheNextAmountStartsAnew) {
  engine::SceneNode& doomed = CreateNode("Doomed");
  FloatingAmounts::Payment(doomed, 10);
  World().Destroy(doomed);
  StepFrame();
  EXPECT_EQ(Shown(), std::vector<std::string>{"-10 money"});
  FloatingAmounts::Payment(site, 1);
  std::vector<std::string> shown = Shown();
  std::sort(shown.begin(), shown.end());
  // A space sorts before '0', which puts "-1 money" ahead of "-10 money". The extra parentheses
  // keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(shown, (std::vector<std::string>{"-1 money", "-10 money"}));
}

}  // namespace
