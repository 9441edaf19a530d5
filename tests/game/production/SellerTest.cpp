// The market: what it buys first, what it pays, how often, and that its pile never grows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/production/ProductSeller.h"
#include "game/production/SellPriceSign.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/ui/GameUiTypes.h"
#include "tests/game/production/SellerTestScene.h"

namespace sellertest {
namespace {

using isles::CurrentGame;
using isles::ProductSeller;

// Tests that count money rely on the default pace: a sale 0.3 s into each 0.6 s cycle, so at about
// 0.3, 0.9 and 1.5 s after activation.
class ProductSellerTest : public SellerTest {
 protected:
  // Balance after each of `cycles` cycles of 0.3 s + 0.3 s.
  std::vector<int> MoneyPerCycle(ProductSeller& seller, engine::SceneNode& carrier, int cycles) {
    // The seller is left active on return, so a caller that sets up another market in the same
    // world has to deactivate this one itself.
    seller.Activate(carrier);
    std::vector<int> balances;
    // Shifts the readings to 0.65, 1.25 and 1.85 s, well clear of the sales, so that rounding in
    // the frame times cannot move a sale across a reading.
    StepSeconds(0.05);  // land between sales
    for (int i = 0; i < cycles; ++i) {
      StepSeconds(0.6);
      balances.push_back(CurrentGame::money());
    }
    return balances;
  }
};

TEST_F(ProductSellerTest, ACarrierOfLogStoneLogEarnsTwelveInThreeCyclesTopFirst) {
  auto& seller = MakePoint<ProductSeller>({"Log", "Stone"}, 10);
  engine::SceneNode& carrier = MakeCarrier(10, {"Log", "Stone", "Log"});

  // The last product in the list is the top of the stack. The sales are log 2, stone 8 and log 2,
  // which makes the balances 2, 10 and 12.
  EXPECT_EQ(MoneyPerCycle(seller, carrier, 3), (std::vector<int>{2, 10, 12}));
  EXPECT_TRUE(ContainerOf(carrier).products.empty());
}

TEST_F(ProductSellerTest, TheStackOrderDecidesNotTheOrderOfTheList) {
  auto& seller = MakePoint<ProductSeller>({"Plank", "Log"}, 10);
  engine::SceneNode& carrier = MakeCarrier(10, {"Plank", "Log"});

  // The log is on top and goes first for 2, although the market lists planks before logs. The
  // plank is still there after the single cycle.
  EXPECT_EQ(MoneyPerCycle(seller, carrier, 1), (std::vector<int>{2}));
  EXPECT_EQ(Names(ContainerOf(carrier)), (std::vector<std::string>{"Plank"}));
}

TEST_F(ProductSellerTest, PricesFollowTheTableAndUnpricedKindsAreTakenForNothing) {
  struct Case {
    const char* kind;
    int price;
  };
  for (const Case c : {Case{"Log", 2}, {"Plank", 4}, {"Stone", 8}, {"Brick", 16}, {"Money", 0}}) {
    SCOPED_TRACE(c.kind);
    // Each pass starts again from 100, so the balance shows one price alone and not the sum of the
    // earlier passes.
    CurrentGame::SetMoney(100);
    auto& seller = MakePoint<ProductSeller>({c.kind}, 10);
    engine::SceneNode& carrier = MakeCarrier(10, {c.kind});
    EXPECT_EQ(MoneyPerCycle(seller, carrier, 1), (std::vector<int>{100 + c.price}));
    EXPECT_TRUE(ContainerOf(carrier).products.empty()) << "the product is taken even when it pays nothing";
    // Ends this market's dealings before the next pass builds another market and carrier in the
    // same world.
    seller.Deactivate(carrier);
  }
}

TEST_F(ProductSellerTest, TheSignListsThePricesOfTheKindsTheMarketBuysTwoToALine) {
  struct Case {
    std::vector<std::string> kinds;
    const char* shown;
  };
  // The text follows the order of the market's own list. In the last case the unpriced kind is
  // left out and takes no place, so the brick and the log share the first line.
  for (const Case& c :
       {Case{{"Log", "Plank", "Stone", "Brick"}, "2 a log   4 a plank\n8 a stone   16 a brick"},
        Case{{"Stone"}, "8 a stone"}, Case{{"Money", "Brick", "Log", "Plank"}, "16 a brick   2 a log\n4 a plank"}}) {
    SCOPED_TRACE(c.shown);
    auto& seller = MakePoint<ProductSeller>(c.kinds, 10);
    engine::SceneNode& signNode = CreateNode("Sign");
    auto& sign = signNode.AddComponent<isles::SellPriceSign>();
    sign.seller = &seller;
    sign.pricesText = &CreateNode("Prices", &signNode).AddComponent<engine::TextLabel>();
    // The seller and the label are assigned after the components are added, and the sign fills in
    // its text during this frame.
    StepFrame();
    EXPECT_EQ(sign.pricesText->text, c.shown);
  }
}

TEST_F(ProductSellerTest, ASignWithoutItsMarketSaysSoAndShowsNothing) {
  engine::SceneNode& signNode = CreateNode("Sign");
  auto& sign = signNode.AddComponent<isles::SellPriceSign>();
  sign.pricesText = &CreateNode("Prices", &signNode).AddComponent<engine::TextLabel>();
  sign.pricesText->text = "";
  // The missing market is noticed within one frame, and the message carries the node's name so
  // that the sign can be found in a scene.
  StepFrame();
  EXPECT_TRUE(Log().Has("price sign 'Sign' has no seller"));
  EXPECT_EQ(sign.pricesText->text, "");
}

TEST_F(ProductSellerTest, KindsTheMarketDoesNotDealInStayWithTheCarrier) {
  auto& seller = MakePoint<ProductSeller>({"Log"}, 10);
  engine::SceneNode& carrier = MakeCarrier(10, {"Stone"});

  // Two full cycles pass, so the stone is shown to be refused repeatedly and not just taken late.
  EXPECT_EQ(MoneyPerCycle(seller, carrier, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(Names(ContainerOf(carrier)), (std::vector<std::string>{"Stone"}));
}

TEST_F(ProductSellerTest, ThePileIsClearedEveryCycleAndANoteFliesToThePlayerPerSale) {
  auto& seller = MakePoint<ProductSeller>({"Log"}, 1);
  isles::GamePlayer& player = MakeGamePlayer(10, {"Log", "Log", "Log"});
  seller.Activate(player.GetNode());

  // At 0.35 s the first sale has put one log on the pile and sent one note.
  StepSeconds(0.35);
  EXPECT_EQ(seller.container->productCount(), 1);
  EXPECT_EQ(Notes(), 1);
  // At 0.65 s the cycle is over and the pile has been emptied, which is what lets a pile with one
  // place accept the next log.
  StepSeconds(0.3);
  EXPECT_EQ(seller.container->productCount(), 0);
  // At 0.8 s the note sent at 0.3 s has been gone since 0.7 s, and the next sale at 0.9 s has not
  // yet sent another.
  StepSeconds(0.15);
  EXPECT_EQ(Notes(), 0) << "the note has landed after 0.4 s and is gone";
  // At 1.85 s the third sale, at 1.5 s, is done: three logs at 2 each make 6.
  StepSeconds(1.05);
  EXPECT_EQ(CurrentGame::money(), 6) << "a one-place pile does not stop the sales";
}

TEST_F(ProductSellerTest, NothingIsSoldWhileThePlayerWalksWhenTheMarketSaysSo) {
  auto& seller = MakePoint<ProductSeller>({"Log"}, 10);
  seller.stopToInteract = true;
  isles::GamePlayer& player = MakeGamePlayer(10, {"Log", "Log"});
  player.isWalking = true;
  seller.Activate(player.GetNode());

  // Long enough for two sales at the usual pace, so a balance of 0 shows that walking holds them
  // back.
  StepSeconds(1.3);
  EXPECT_EQ(CurrentGame::money(), 0);
  player.isWalking = false;
  // After the stop, 0.7 s leaves room for one sale but not for a second one 0.6 s later.
  StepSeconds(0.7);
  EXPECT_EQ(CurrentGame::money(), 2);
}

TEST_F(ProductSellerTest, ASalePlaysTheMoneySoundUnpitched) {
  isles::AudioManager& audio = MakeAudio();
  auto& seller = MakePoint<ProductSeller>({"Log"}, 10);
  engine::SceneNode& carrier = MakeCarrier(10, {"Log"});
  seller.Activate(carrier);
  StepSeconds(0.35);
  // Index 5 is the coin sound in the game's own list, which AudioManagerTest checks against the
  // template.
  EXPECT_EQ(ClipsPlayed(audio), (std::vector<int>{5}));
  EXPECT_FLOAT_EQ(audio.source->pitch, 1.0f);
}

TEST_F(ProductSellerTest, EachSaleAddsToOneRisingPlusOverTheMarketWhileTheSalesGoOn) {
  engine::TypeRegistry::Global().Use(&isles::RegisterGameUiTypes);
  CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>().floatingTextWithSpritePrefab =
      engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
  auto& seller = MakePoint<ProductSeller>({"Log", "Stone"}, 10);
  seller.demandDuration = 0.08f;  // the market's own pace: a sale every 0.1 s
  seller.interactDuration = 0.02f;
  engine::SceneNode& carrier = MakeCarrier(10, {"Log", "Stone", "Log"});
  std::vector<std::string> shown;
  // Collects the text of each floating text in the world, so comparing with a list of one entry
  // also proves that no second text exists.
  const auto texts = [&] {
    shown.clear();
    World().WalkNodes([&](engine::SceneNode& node) {
      if (auto* text = node.GetComponent<isles::FloatingText>()) shown.push_back(text->text->text);
    });
    return shown;
  };

  seller.Activate(carrier);
  // The wait of demandDuration comes before the sale, so the first one falls at 0.08 s, just
  // before this reading.
  StepSeconds(0.09);
  EXPECT_EQ(texts(), std::vector<std::string>{"+2"}) << "the first sale";
  // By 0.39 s the sales at about 0.18 and 0.28 s have added 8 and 2 to the same text, giving +12
  // and not three separate texts.
  StepSeconds(0.3);
  EXPECT_EQ(texts(), std::vector<std::string>{"+12"}) << "log, stone, log: one text counting";
  EXPECT_EQ(CurrentGame::money(), 12);
}

TEST_F(ProductSellerTest, WithoutItsOwnPileTheMarketSellsNothingAndSaysSo) {
  // The -2 asks MakePoint for a market without a pile. The carrier has a log the market would buy,
  // so the missing pile is what stops the sale.
  auto& seller = MakePoint<ProductSeller>({"Log"}, -2);
  engine::SceneNode& carrier = MakeCarrier(10, {"Log"});

  EXPECT_EQ(MoneyPerCycle(seller, carrier, 2), (std::vector<int>{0, 0}));
  EXPECT_TRUE(Log().Has("has no pile"));
}

}  // namespace
}  // namespace sellertest
