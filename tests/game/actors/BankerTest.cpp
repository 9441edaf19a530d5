// Bankers touring houses and turning their money into the player's balance; their speed levels; rescue.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductGenerator.h"
#include "framework/core/ProductItem.h"
#include "framework/core/VectorExtensions.h"
#include "game/GameTypes.h"
#include "game/actors/Banker.h"
#include "game/actors/BankerAI.h"
#include "game/actors/BankerManager.h"
#include "game/actors/RescuableBanker.h"
#include "game/construction/ConstructorWithParticle.h"
#include "tests/game/actors/WorkerTestScene.h"

namespace {

using isles::BankerAI;
using isles::CurrentGame;
using isles::ProductGenerator;
using workertest::SceneNode;
using workertest::Vec3;

// Steps a small world frame by frame and checks how bankers turn the money bundles in houses into
// the player's balance. MakeHouse and MakeBanker build the actors from content templates; a tour
// then starts through the banker's own BankerActivate, through the player's touch, through a
// stored rescue, or through a manager's queue. The balance is read from CurrentGame rather than
// from the fixture, so the tests compare it with a reading taken before the tour. What a tour did
// shows in three places: the generator's product count, the balance and the banker's houseIndex.
struct Payment {
  double time;
  int amount;
};

class BankerTest : public workertest::WorkerScene {
 protected:
  BankerTest() : WorkerScene(60.0f) {}

  // A built house site at `at`: the site component, and the content house under it whose generator holds
  // `items` money bundles and no definition to make more from, so it makes none while the test runs.
  isles::ConstructorWithParticle& MakeHouse(const Vec3& at, int items) {
    // The counter gives the sites of one test different names: HouseSite1, HouseSite2 and so on.
    SceneNode& site = CreateNode("HouseSite" + std::to_string(++houses_));
    site.SetPosition(at);
    auto& constructor = site.AddComponent<isles::ConstructorWithParticle>();
    SceneNode& house = FromContent("templates/production/House", at, &site);
    ProductGenerator& generator = *house.GetComponentInChildren<ProductGenerator>();
    // Capacity is set to exactly the number of bundles before they are pulled in, so a house made
    // with 0 items has capacity 0 and stays empty.
    generator.sequencer()->SetCapacity(items);
    engine::Ref<isles::ProductDefinition> money = engine::Resources::Load<isles::ProductDefinition>("Money");
    for (int i = 0; i < items; ++i) generator.Pull(*money->Generate(nullptr), nullptr);
    // Cleared before a frame has run on the house, so the generator gets no chance to add to the
    // counted bundles.
    generator.definition = nullptr;
    return constructor;
  }

  // Looks the generator up from the site downwards, which works because MakeHouse hangs the
  // content house under the site. The result is dereferenced unchecked, so pass only sites that
  // MakeHouse built.
  static ProductGenerator& GeneratorOf(const isles::ConstructorWithParticle& site) {
    return *site.GetNode().GetComponentInChildren<ProductGenerator>();
  }

  BankerAI& MakeBanker(const std::string& name, const Vec3& at, std::vector<isles::ConstructorWithParticle*> houses,
                       int level) {
    SceneNode& node = FromContent("templates/actors/Banker", at);
    node.SetName(name);
    auto& banker = *node.GetComponent<BankerAI>();
    // The order given here is the tour order: houseIndex counts into this list, and the tests rely
    // on it.
    for (auto* house : houses) banker.houseList.emplace_back(house);
    banker.bankerLevel = level;
    return banker;
  }

  // A bank office: a manager dispatching from an unbounded queue.
  isles::BankerManager& MakeOffice() {
    SceneNode& office = CreateNode("Office");
    auto& queue = office.AddComponent<isles::ActorQueue>();
    queue.capacity = -1;
    auto& manager = office.AddComponent<isles::BankerManager>();
    manager.idleQueue = &queue;
    return manager;
  }

  // Frames for `seconds`, noting every change of the money balance.
  std::vector<Payment> WatchMoney(double seconds) {
    // Compares the balance after a frame with the one before it. A payment's time is therefore the
    // end of the frame that showed it, two payments within one frame merge into a single entry,
    // and money spent would appear as a negative amount.
    std::vector<Payment> payments;
    int last = CurrentGame::money();
    const double end = Now() + seconds;
    while (Now() < end) {
      StepFrame();
      const int now = CurrentGame::money();
      if (now != last) payments.push_back({Now(), now - last});
      last = now;
    }
    return payments;
  }

 private:
  // Number of sites made so far, used only to name the next one.
  int houses_ = 0;
};

TEST_F(BankerTest, SevenItemsAtLevelThreePayOneHundredAndFiveInSevenPaymentsATenthOfASecondApart) {
  isles::ConstructorWithParticle& house = MakeHouse({8, 0, 0}, 7);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 0}, {&house}, 3);
  StepFrame();
  const int before = CurrentGame::money();
  banker.BankerActivate();

  const std::vector<Payment> payments = WatchMoney(10.0);
  // A level 3 banker turns a bundle into 15, and 7 x 15 = 105. Levels 1 and 2 pay 5 and 10 in the
  // tests below.
  EXPECT_EQ(CurrentGame::money() - before, 105);
  ASSERT_EQ(payments.size(), 7u);
  for (std::size_t i = 0; i < payments.size(); ++i) {
    EXPECT_EQ(payments[i].amount, 15) << i;
    if (i > 0) {
      // Payments are seen only at frame ends, so a true gap of a tenth of a second can read up to
      // one frame longer or shorter; the 1e-6 absorbs rounding.
      EXPECT_NEAR(payments[i].time - payments[i - 1].time, 0.1, kFrameTime + 1e-6) << i;
    }
  }
  EXPECT_EQ(GeneratorOf(house).productCount(), 0);
  // The banker collects at the first child of the generator's node, not at the site's origin.
  // Height is left out of the distance, and with its one house now empty the banker has no reason
  // to leave.
  EXPECT_LT(isles::VectorExtensions::DistanceXZ(banker.GetNode().GetPosition(),
                                                GeneratorOf(house).GetNode().GetChild(0).GetPosition()),
            BankerAI::kArrivalDistance + 0.1f);
}

TEST_F(BankerTest, EachItemLeavesTheHouseWhenTakenAndPaysWhenItsFlightEnds) {
  isles::ConstructorWithParticle& house = MakeHouse({3, 0, 0}, 2);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 0}, {&house}, 1);
  StepFrame();
  const int before = CurrentGame::money();
  banker.BankerActivate();
  // Stops on the first frame where one of the two bundles is gone, which is before its money has
  // been paid.
  ASSERT_TRUE(StepUntil([&] { return GeneratorOf(house).productCount() == 1; }, 10.0));
  EXPECT_EQ(CurrentGame::money(), before) << "the first item is still in the air";
  // The balance must equal exactly one level 1 payment on some frame. That state lasts long enough
  // to be seen, because the second payment comes about a tenth of a second later.
  ASSERT_TRUE(StepUntil([&] { return CurrentGame::money() == before + 5; }, 0.2));
}

TEST_F(BankerTest, WithEveryHouseEmptyTheBankerStaysPutShowsItsMarkerAndTriesTheNextHouseEverySecond) {
  isles::ConstructorWithParticle& closed = MakeHouse({8, 0, 0}, 3);
  closed.SetEnabled(false);  // a site that is not built: skipped, whatever its house holds
  isles::ConstructorWithParticle& empty = MakeHouse({-8, 0, 0}, 0);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 0}, {&closed, &empty}, 1);
  StepFrame();
  const Vec3 start = banker.GetNode().GetPosition();
  const int before = CurrentGame::money();

  banker.BankerActivate();
  // Read without stepping a frame: activation itself moves the index from 0 to 1, so the second
  // house in the list is the first one tried.
  EXPECT_EQ(banker.houseIndex, 1);
  EXPECT_TRUE(banker.zzz->IsActiveSelf());
  // The extra frame puts the reading just past the one-second retry, where the index wraps from 1
  // to 0. The next reading, one second on, keeps that margin and finds 1 again.
  StepSeconds(1.0 + kFrameTime);
  EXPECT_EQ(banker.houseIndex, 0);
  StepSeconds(1.0);
  EXPECT_EQ(banker.houseIndex, 1);
  StepSeconds(3.0);

  EXPECT_TRUE(banker.zzz->IsActiveSelf());
  EXPECT_LT(glm::distance(banker.GetNode().GetPosition(), start), 0.05f);
  // The closed house still holds its three bundles although its turn in the list came round.
  EXPECT_EQ(GeneratorOf(closed).productCount(), 3);
  EXPECT_EQ(CurrentGame::money(), before);
}

TEST_F(BankerTest, TheSleepMarkerHidesWhileTheBankerCollects) {
  isles::ConstructorWithParticle& house = MakeHouse({6, 0, 0}, 2);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 0}, {&house}, 1);
  // Switched on by hand, so that finding it off right after activation shows that BankerActivate
  // hid it.
  banker.zzz->SetActive(true);
  StepFrame();
  banker.BankerActivate();
  EXPECT_FALSE(banker.zzz->IsActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return GeneratorOf(house).productCount() == 0; }, 10.0));
  StepSeconds(0.5);
  EXPECT_TRUE(banker.zzz->IsActiveSelf()) << "back at the same house, now empty";
}

TEST_F(BankerTest, SpeedLevelsSetTheAgentSpeedAndTheHighestLevelIsKept) {
  BankerAI& banker = MakeBanker("Banker", {0, 0, 0}, {}, 1);
  auto& levels = *banker.GetNode().GetComponent<isles::Banker>();
  levels.id = "B1";
  levels.speedValues = {2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
  auto& agent = *banker.GetNode().GetComponent<engine::NavigationAgent>();
  StepFrame();

  // One call of SetSpeed with the agent speed and the stored level expected after it.
  struct Step {
    int level;
    float speed;
    int stored;
  };
  // The steps build on each other. Level 4 picks speedValues[4] = 4.0 and is stored; level 2 picks
  // 3.0 but the stored 4 stays, being higher. Level 9 lies past the table, so the speed stays 3.0
  // while 9 is stored; level -1 changes neither.
  for (const Step s : {Step{4, 4.0f, 4}, Step{2, 3.0f, 4}, Step{9, 3.0f, 9}, Step{-1, 3.0f, 9}}) {
    levels.SetSpeed(s.level);
    EXPECT_FLOAT_EQ(agent.speed, s.speed) << s.level;
    EXPECT_EQ(engine::Prefs::GetInt("SetSpeed_B1"), s.stored) << s.level;
  }
}

TEST_F(BankerTest, ThePlayersTouchRescuesTheBankerWhichStartsTouringAndRejoinsOneSecondAfterARestart) {
  // Run once per world, since a restart needs the scene built again. The node name must be the
  // same both times because the stored rescue is looked up by it, as LostBanker_Rescued.
  auto build = [this] {
    isles::ConstructorWithParticle& house = MakeHouse({8, 0, 0}, 2);
    BankerAI& banker = MakeBanker("LostBanker", {0, 0, 0}, {&house}, 2);
    banker.isActive = false;
    return &banker;
  };
  {
    BankerAI* banker = build();
    SceneNode& player = MakePlayer({0, 0, 20});
    // Two seconds with the player far off show that time alone does not rescue a banker without a
    // stored rescue.
    StepSeconds(2.0);
    const int before = CurrentGame::money();
    EXPECT_FALSE(banker->GetNode().GetComponent<isles::RescuableBanker>()->IsRescued());

    player.SetPosition({0, 0, 0.5f});
    // The touch is noticed by the physics step, so physics is stepped here instead of whole
    // frames.
    StepPhysicsSteps(2);
    EXPECT_EQ(engine::Prefs::GetInt("LostBanker_Rescued"), 1);
    EXPECT_TRUE(banker->isActive);
    StepFrame();
    EXPECT_EQ(banker->GetNode().GetComponent<engine::SphereCollider>(), nullptr) << "the trigger is gone";
    // Two bundles at level 2 give two payments of 10, hence the 20 below.
    EXPECT_EQ(WatchMoney(6.0).size(), 2u);
    EXPECT_EQ(CurrentGame::money(), before + 20);
  }

  // The new world starts without nodes, so floor, house and banker are made again, while the
  // stored rescue carries over. The block above keeps its pointers into the old world from being
  // used here.
  RestartWorld();
  LayFloor();
  BankerAI* banker = build();
  const int before = CurrentGame::money();
  // The readings at 0.9 s and 1.1 s enclose the one-second mark at which a stored rescue takes
  // effect.
  StepSeconds(0.9);
  EXPECT_FALSE(banker->isActive);
  EXPECT_EQ(banker->houseIndex, 0) << "not touring yet";
  StepSeconds(0.2);
  EXPECT_TRUE(banker->isActive);
  EXPECT_EQ(banker->houseIndex, 0) << "one house: the tour wrapped straight back to it";
  StepFrame();
  EXPECT_EQ(banker->GetNode().GetComponent<engine::SphereCollider>(), nullptr);
  WatchMoney(6.0);
  EXPECT_EQ(CurrentGame::money(), before + 20);
}

TEST_F(BankerTest, ABankerTouchedBeforeItsFirstSecondStartsOnlyOneTour) {
  isles::ConstructorWithParticle& first = MakeHouse({8, 0, 0}, 2);
  // Two houses are needed to count tours: one start moves the index from 0 to 1, and a second
  // would wrap it back to 0.
  isles::ConstructorWithParticle& second = MakeHouse({-8, 0, 0}, 2);
  BankerAI& banker = MakeBanker("EarlyBanker", {0, 0, 0}, {&first, &second}, 2);
  banker.isActive = false;
  SceneNode& player = MakePlayer({0, 0, 20});
  StepSeconds(0.3);
  player.SetPosition({0, 0, 0.5f});
  StepPhysicsSteps(2);
  ASSERT_TRUE(banker.isActive);
  // Carries the clock from 0.3 s to beyond the one-second mark, where the rescue just stored could
  // start a second tour.
  StepSeconds(1.0);
  // Each tour that starts takes the next house: a second tour would have moved the index on again.
  EXPECT_EQ(banker.houseIndex, 1);
}

TEST_F(BankerTest, TheManagerDispatchesASettledQueuedBankerOnATourPayingOneAnItem) {
  isles::ConstructorWithParticle& house = MakeHouse({8, 0, 0}, 4);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 2}, {&house}, 3);
  isles::BankerManager& manager = MakeOffice();
  isles::ActorQueue& queue = *manager.idleQueue;
  StepFrame();
  const int before = CurrentGame::money();

  // The manager's method of the same name only puts the banker in the idle queue; the tour begins
  // later, when the queue lets it go.
  manager.BankerActivate(banker);
  ASSERT_EQ(queue.actors.size(), 1u);
  StepSeconds(1.5);
  EXPECT_EQ(queue.actors.size(), 1u) << "not settled yet: the queue keeps it";
  ASSERT_TRUE(StepUntil([&] { return queue.actors.empty(); }, 10.0));
  WatchMoney(8.0);
  // Sent out by the manager, a banker brings 1 for a bundle whatever its level: 4 bundles give 4,
  // where a tour of its own at level 3 would give 60.
  EXPECT_EQ(CurrentGame::money(), before + 4);
  EXPECT_TRUE(queue.actors.empty()) << "a dispatched banker never comes back";
}

TEST_F(BankerTest, TheManagersBankerActivateIsCalledByNameWithABankerAndWithNothingElse) {
  isles::ConstructorWithParticle& house = MakeHouse({8, 0, 0}, 0);
  BankerAI& banker = MakeBanker("Banker", {0, 0, 2}, {&house}, 1);
  isles::BankerManager& manager = MakeOffice();
  isles::ActorQueue& queue = *manager.idleQueue;
  StepFrame();

  const engine::MethodInfo* activate =
      engine::TypeRegistry::Global().FindClass("BankerManager")->FindMethod("BankerActivate");
  ASSERT_NE(activate, nullptr) << "scene events bind it by name";
  // Invoke checks the argument's type and reports a mismatch by returning false; the queue must be
  // untouched afterwards.
  EXPECT_FALSE(activate->Invoke(manager, house)) << "a house is no banker";
  EXPECT_TRUE(queue.actors.empty());
  EXPECT_TRUE(activate->Invoke(manager, banker));
  ASSERT_EQ(queue.actors.size(), 1u);
  EXPECT_EQ(queue.actors[0].Get(), &banker);
}

}  // namespace
