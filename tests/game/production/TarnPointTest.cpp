// The game's transfer point: topmost product first, money handed out as cash, the full-stack shake, and the
// pause while the player walks.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/production/ProductAllocatorTarn.h"
#include "tests/game/production/SellerTestScene.h"

namespace sellertest {
namespace {

using isles::CurrentGame;
using isles::ProductAllocatorTarn;

class TarnPointTest : public SellerTest {
 protected:
  // Steps `seconds` and counts the shakes of the HUD's stack counter that began meanwhile.
  int ShakesDuring(double seconds) {
    int shakes = 0;
    bool was = hud->isInventoryShaking;
    const double end = engine::Time::Now() + seconds;
    while (engine::Time::Now() < end) {
      StepFrame();
      if (hud->isInventoryShaking && !was) ++shakes;
      was = hud->isInventoryShaking;
    }
    return shakes;
  }
};

// The Plank on top is not in the list and is passed over without blocking what lies below. Stone
// comes next on the stack and moves by 0.35 s, the Log by 0.95 s, although the list names Log
// first.
TEST_F(TarnPointTest, ItTakesTheTopmostProductItDealsInWhateverTheListOrder) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Log", "Stone"}, 10, {}, /*demand=*/true);
  engine::SceneNode& carrier = MakeCarrier(10, {"Log", "Stone", "Plank"});
  point.Activate(carrier);

  StepSeconds(0.35);
  EXPECT_EQ(Names(*point.container), (std::vector<std::string>{"Stone"}));
  StepSeconds(0.6);
  EXPECT_EQ(Names(*point.container), (std::vector<std::string>{"Stone", "Log"}));
  EXPECT_EQ(Names(ContainerOf(carrier)), (std::vector<std::string>{"Plank"}));
}

TEST_F(TarnPointTest, AFullPlayerAtAPointHandingOutPlanksSeesOneShakePerCycleAndReceivesNothing) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Plank"}, 10, {"Plank", "Plank"}, false, /*supply=*/true);
  // With 0.5 s for each duration a cycle takes 1 s, so the 3.05 s measured below hold three
  // attempts and three shakes.
  point.supplyDuration = 0.5f;
  point.interactDuration = 0.5f;
  engine::SceneNode& carrier = MakeCarrier(2, {"Log", "Log"});
  point.Activate(carrier);

  EXPECT_EQ(ShakesDuring(3.05), 3);
  EXPECT_EQ(Names(ContainerOf(carrier)), (std::vector<std::string>{"Log", "Log"}));
  EXPECT_EQ(point.container->productCount(), 2);
}

TEST_F(TarnPointTest, AProductFlyingToANearlyFullCarrierKeepsThePointFromHandingOverItsLastPlace) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Plank"}, 10, {"Plank", "Plank"}, false, /*supply=*/true);
  point.supplyDuration = 0.5f;
  point.interactDuration = 0.5f;
  engine::SceneNode& carrier = MakeCarrier(2, {"Log"});
  isles::ProductContainerBase& stack = ContainerOf(carrier);
  isles::ProductItem& flying = *Kind("Log").Generate(nullptr);
  // Reserves the second of two places: one log stacked and one held leave no room. Two cycles
  // therefore hand over nothing, and the later Pull puts the flying log into the place kept for
  // it.
  ASSERT_TRUE(stack.HoldPlace(flying));
  point.Activate(carrier);

  StepSeconds(2.0);
  EXPECT_EQ(stack.productCount(), 1) << "the last place belongs to the log in the air";
  stack.Pull(flying, nullptr);
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"Log", "Log"}));
  EXPECT_EQ(point.container->productCount(), 2);
}

TEST_F(TarnPointTest, AFullPlayerStillReceivesMoneyWhichIsCreditedWhenItsFlightEnds) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Money"}, 10, {"Money", "Money"}, false, /*supply=*/true);
  point.moneyValue = 7;
  engine::SceneNode& carrier = MakeCarrier(2, {"Log", "Log"});
  point.Activate(carrier);

  // The first note leaves at about 0.3 s, so this is just after its start. It has landed by 0.42 s
  // and pays 7; the second leaves near 0.9 s and brings the balance to 14 by 1.02 s.
  StepSeconds(0.32);
  EXPECT_EQ(point.container->productCount(), 1) << "the note has left the point";
  EXPECT_EQ(CurrentGame::money(), 0) << "and is still in the air";
  StepSeconds(0.1);
  EXPECT_EQ(CurrentGame::money(), 7);
  StepSeconds(0.6);
  EXPECT_EQ(CurrentGame::money(), 14);
  EXPECT_EQ(ShakesDuring(0.5), 0);
  EXPECT_EQ(Names(ContainerOf(carrier)), (std::vector<std::string>{"Log", "Log"})) << "money is never stacked";
}

TEST_F(TarnPointTest, MoneyInTheAirIsNotCreditedWhenThePointIsGoneBeforeItLands) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Money"}, 10, {"Money"}, false, /*supply=*/true);
  point.moneyValue = 7;
  engine::SceneNode& carrier = MakeCarrier(5);
  point.Activate(carrier);
  StepSeconds(0.32);
  // Destroys the point while its note is in flight. The wait that follows outlasts the landing, so
  // a balance of 0 means the credit was dropped and not merely late.
  World().Destroy(point.GetNode());

  StepSeconds(0.3);
  EXPECT_EQ(CurrentGame::money(), 0);
}

// The demand side goes first: two logs fill the container of 2 by 1.0 s and leave the carrier with
// 1. With its own container full, the point then gives one back near 1.5 s, for 1 and 2.
TEST_F(TarnPointTest, APointWithBothSidesFillsItsOwnContainerThenGives) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Log"}, 2, {}, true, true);
  engine::SceneNode& carrier = MakeCarrier(5, {"Log", "Log", "Log"});
  point.Activate(carrier);

  StepSeconds(1.0);
  EXPECT_EQ(point.container->productCount(), 2);
  EXPECT_EQ(ContainerOf(carrier).productCount(), 1);
  StepSeconds(0.6);
  EXPECT_EQ(point.container->productCount(), 1) << "full, it serves its supply side";
  EXPECT_EQ(ContainerOf(carrier).productCount(), 2);
}

TEST_F(TarnPointTest, NothingMovesWhileThePlayerWalksWhenThePointStopsToInteract) {
  auto& point = MakePoint<ProductAllocatorTarn>({"Log"}, 10, {}, /*demand=*/true);
  point.stopToInteract = true;
  // This player never enters the point. Its walking flag must still hold up the transfer for the
  // separate actor below, whose changed tag marks it as no player.
  isles::GamePlayer& player = MakeGamePlayer(10);
  player.isWalking = true;
  engine::SceneNode& actor = MakeCarrier(10, {"Log"});
  actor.SetTag("Untagged");
  point.Activate(actor);

  StepSeconds(1.5);
  EXPECT_EQ(point.container->productCount(), 0) << "actors wait for the player too";
  player.isWalking = false;
  StepSeconds(0.7);
  EXPECT_EQ(point.container->productCount(), 1);
}

TEST_F(TarnPointTest, ThePlayerHearsThePitchedSoundOfTheKindAndSeesTheCounterRefreshed) {
  struct Case {
    const char* kind;
    int clip;
  };
  // Gem is known nowhere else and shows the result for an unlisted kind. Money gives -1 as well,
  // since its sound does not come from this lookup: handing it out plays clip 5, as a later test
  // checks.
  for (const Case c : {Case{"Log", 3}, {"Plank", 3}, {"Stone", 2}, {"Brick", 2}, {"Money", -1}, {"Gem", -1}}) {
    EXPECT_EQ(ProductAllocatorTarn::SoundOf(&Kind(c.kind)), c.clip) << c.kind;
  }
  isles::AudioManager& audio = MakeAudio();
  isles::GamePlayer& player = MakeGamePlayer(10, {"Log", "Stone"});
  auto& point = MakePoint<ProductAllocatorTarn>({"Log", "Stone"}, 10, {}, /*demand=*/true);
  point.Activate(player.GetNode());
  StepSeconds(0.35);

  // Stone lies on top and goes first, hence clip 2 and not the Log's 3. One of two products is
  // left with room for ten, so the counter reads 1/10.
  EXPECT_EQ(ClipsPlayed(audio), (std::vector<int>{2}));
  EXPECT_GT(audio.source->pitch, 1.0f);
  EXPECT_EQ(hud->inventoryText->text, "1/10");
}

TEST_F(TarnPointTest, ActorsGetNoPlayerFeedback) {
  isles::AudioManager& audio = MakeAudio();
  auto& point = MakePoint<ProductAllocatorTarn>({"Log"}, 10, {}, /*demand=*/true);
  engine::SceneNode& actor = MakeCarrier(10, {"Log"});
  actor.SetTag("Untagged");
  point.Activate(actor);
  StepSeconds(0.35);
  // Shows that the log did move, so the silence checked next comes from the actor's tag and not
  // from a transfer that failed.
  EXPECT_EQ(point.container->productCount(), 1);
  EXPECT_TRUE(ClipsPlayed(audio).empty());
}

TEST_F(TarnPointTest, HandingOutMoneyPlaysTheMoneySoundUnpitched) {
  isles::AudioManager& audio = MakeAudio();
  auto& point = MakePoint<ProductAllocatorTarn>({"Money"}, 10, {"Money"}, false, /*supply=*/true);
  engine::SceneNode& carrier = MakeCarrier(5);
  point.Activate(carrier);
  StepSeconds(0.35);
  EXPECT_EQ(ClipsPlayed(audio), (std::vector<int>{5}));
  // Unlike the product sounds, whose pitch is raised above 1, the money sound keeps the normal
  // pitch.
  EXPECT_FLOAT_EQ(audio.source->pitch, 1.0f);
}

}  // namespace
}  // namespace sellertest
