/*
 * Tests road sections that are laid by paying with products and that pay a reward by material when
 * built live. BuildSite makes the island, the site and the player; BuildScene adds the usual
 * product point and its label and then calls Start. Tests that need another kind of point call
 * BuildSite, add it themselves and call Start afterwards, because starting reads the saved state
 * and the configured fields. The remaining count and the built state survive RestartWorld in the
 * store, so a second BuildScene acts as a relaunch.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "game/construction/RoadConstructor.h"
#include "game/construction/RoadConstructorInteractor.h"
#include "game/construction/RoadPart.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using isles::RoadConstructor;
using isles::RoadPart;
using isles::RoadPartConstructorInteractor;

// The carried stack's capacity without its layout.
class OpenSequencer final : public isles::ProductContainerSequencerBase {
 public:
  // No test here carries more than 6 products, so the capacity never limits a result.
  int GetCapacity() override { return 36; }
  void SetCapacity(int) override {}
};

// One road section on an island: the site "Road1" at x = 10 with a RoadConstructor whose building template is
// a road part of the material asked for, and its pay-in point "Payin" (a trigger box, 2 m wide unless asked
// otherwise). The player is a GamePlayer with a carried stack, standing away from the point until Enter().
class RoadTest : public testkit::WorldFixture {
 protected:
  // The road templates name their component by the text "RoadPart", so the game's types must be
  // registered before one is instantiated.
  RoadTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  // Builds the scene in the current world (again after a restart, as a relaunch loads it again).
  void BuildScene(const std::string& material, const std::string& productKind, int amountNeeded) {
    BuildSite(material, {2.0f, 2.0f, 2.0f});
    payin = &payinNode->AddComponent<RoadPartConstructorInteractor>();
    payin->isPermanent = true;
    payin->productDefinition = Load<isles::ProductDefinitionBase>(productKind);
    payin->amountNeeded = amountNeeded;
    label = &CreateNode("Amount", payinNode).AddComponent<engine::TextLabel>();
    label->text = std::to_string(amountNeeded);  // the scene's figure, as the map writes it
    payin->amountText = label;
    // Starting comes after the amount and the label are set, so a saved count can replace both the
    // configured figure and the text.
    Start();
  }

  void BuildSite(const std::string& material, const engine::Vec3& zone) {
    // The material goes into both the path and the part's type field: "Plank" provides
    // templates/test/PlankRoad with a part of type Plank. It has to be provided before the load
    // further down.
    testkit::ProvideResourceJson(
        "templates/test/" + material + "Road",
        R"({"name": "Road", "components": [{"type": "RoadPart", "fields": {"type": ")" + material + R"("}}]})");
    SceneNode& island = CreateNode("Island");
    shop = &island.AddComponent<isles::GameShop>();
    SceneNode& siteNode = CreateNode("Road1", &island);
    siteNode.SetPosition({10.0f, 0.0f, 0.0f});
    site = &siteNode.AddComponent<RoadConstructor>();
    site->focusWhenUnlocked = false;
    site->constructionPrefab = Load<engine::Template>("templates/test/" + material + "Road");
    payinNode = &CreateNode("Payin", &siteNode);
    auto& box = payinNode->AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(zone);

    SceneNode& playerNode = CreateNode("Player");
    playerNode.SetTag("Player");
    playerNode.AddComponent<OpenSequencer>();
    rig = &playerNode.AddComponent<isles::ProductContainerRig>();
    playerNode.AddComponent<engine::PhysicsBody>();
    auto& capsule = playerNode.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    player = &playerNode.AddComponent<isles::GamePlayer>();
  }

  void Start() {
    shop->Init(nullptr, "Island", false);
    StepFrame();  // starts: the pay-in point loads, the player places itself at its start
    // This has to follow the first frame, or the player's own start would undo it. The spot is 30
    // m from the site and outside its zone.
    player->GetNode().SetPosition({-20.0f, 0.0f, 0.0f});
  }

  template <class T>
  static T* Load(const std::string& path) {
    // A missing resource stops the test with its path, so callers may use the result without a
    // null check.
    T* loaded = engine::Resources::Load<T>(path).Get();
    if (loaded == nullptr) throw std::runtime_error("no resource " + path);
    return loaded;
  }

  void Carry(const std::string& productKind, int count) {
    auto* kind = Load<isles::ProductDefinitionBase>(productKind);
    for (int i = 0; i < count; ++i) rig->Pull(*kind->Generate(nullptr), nullptr);
  }
  int Carried() { return rig->productCount(); }

  void Enter() {
    player->GetNode().SetPosition({10.0f, 0.0f, 0.0f});
    // Setting the position alone does not tell the trigger anything; the physics step lets it
    // notice that the player came in, and Leave needs one for the same reason.
    StepPhysicsSteps(1);
  }
  void Leave() {
    player->GetNode().SetPosition({-20.0f, 0.0f, 0.0f});
    StepPhysicsSteps(1);
  }

  // Searches below the current site at each call, so it stays right after a restart or when a test
  // points site at another section.
  RoadPart* LaidPart() { return site->GetNode().GetComponentInChildren<RoadPart>(true); }

  isles::GameShop* shop = nullptr;
  RoadConstructor* site = nullptr;
  SceneNode* payinNode = nullptr;
  RoadPartConstructorInteractor* payin = nullptr;
  engine::TextLabel* label = nullptr;
  isles::ProductContainerRig* rig = nullptr;
  isles::GamePlayer* player = nullptr;
};

TEST_F(RoadTest, ASectionNeedingThreePlanksTakesThemAFiftiethOfASecondApartAndThePlayerKeepsTheRest) {
  BuildScene("Plank", "Plank", 3);
  Carry("Plank", 5);
  Enter();

  // Frames of 10 ms are short against the 0.05 s between takes, so each take falls in a frame of
  // its own and can be timed.
  constexpr float kDt = 0.01f;
  std::vector<double> takes;
  int last = Carried();
  // Forty frames are 0.4 s, well beyond three takes, so a fourth one would be caught by the count
  // below.
  for (int frame = 0; frame < 40; ++frame) {
    StepFrame(kDt);
    if (Carried() != last) {
      EXPECT_EQ(Carried(), last - 1) << "one product per take";
      takes.push_back(engine::Time::Now());
      last = Carried();
    }
  }

  ASSERT_EQ(takes.size(), 3u);
  for (std::size_t i = 1; i < takes.size(); ++i) {
    // A take can happen only on a frame, so it may come up to one frame late. The gap therefore
    // lies between 0.05 and 0.06 s, with a small allowance for rounding.
    EXPECT_GE(takes[i] - takes[i - 1], 0.05 - 1e-4);
    EXPECT_LE(takes[i] - takes[i - 1], 0.05 + kDt + 1e-4);
  }
  // Five carried less three needed leaves 2, although the player is still standing in the zone.
  EXPECT_EQ(Carried(), 2);
  EXPECT_TRUE(site->isBuilt());
  ASSERT_NE(LaidPart(), nullptr);
  EXPECT_EQ(LaidPart()->type, isles::RoadPartType::Plank);
}

TEST_F(RoadTest, LayingASectionLivePaysByItsMaterial) {
  struct Case {
    const char* material;
    int reward;
  };
  for (const Case c : {Case{"Log", 2}, Case{"Plank", 4}, Case{"Stone", 8}, Case{"Brick", 16}}) {
    SCOPED_TRACE(c.material);
    RestartWorld();
    // The section built in the previous case is kept in the store and would be laid again at load,
    // before anything is paid.
    Prefs().DeleteAll();
    // The payment is one log in each case, so only the material of the laid part can change the
    // reward.
    BuildScene(c.material, "Log", 1);
    Carry("Log", 1);
    const int before = isles::CurrentGame::money();
    Enter();
    StepSeconds(0.2);
    EXPECT_TRUE(site->isBuilt());
    EXPECT_EQ(isles::CurrentGame::money(), before + c.reward);
  }
}

TEST_F(RoadTest, ABrickSectionBuiltLiveAddsSixteenAndIsRebuiltAtLoadForNothing) {
  BuildScene("Brick", "Brick", 2);
  Carry("Brick", 2);
  const int start = isles::CurrentGame::money();
  Enter();
  StepSeconds(0.3);
  ASSERT_TRUE(site->isBuilt());
  EXPECT_EQ(isles::CurrentGame::money(), start + 16);

  // The store is kept on purpose here. The section has to come back from it, and the balance must
  // stay at start + 16 instead of rising to start + 32.
  RestartWorld();
  BuildScene("Brick", "Brick", 2);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_NE(LaidPart(), nullptr);
  EXPECT_EQ(isles::CurrentGame::money(), start + 16);
}

TEST_F(RoadTest, TheRemainingCountIsKeptUnderTheSceneNameAcrossARestart) {
  BuildScene("Log", "Log", 3);
  // Load renamed the node after fixing its key, so the key keeps the name the scene gave it.
  EXPECT_EQ(payin->GetNode().GetName(), "Road1_0_interactor");
  EXPECT_EQ(payin->storageKey(), "Island_Payin");

  Carry("Log", 1);
  Enter();
  StepSeconds(0.3);
  Leave();
  EXPECT_EQ(Carried(), 0);
  // One log of three is paid, so 2 are stored. The default of -1 would show that nothing was
  // written.
  EXPECT_EQ(Prefs().GetInt("Island_Payin_amount", -1), 2);

  RestartWorld();
  BuildScene("Log", "Log", 3);
  EXPECT_EQ(payin->requiredAmount(), 2);
  EXPECT_FALSE(site->isBuilt());
  // One more than the 2 still owed. The log left over shows that the stored count was used and not
  // the configured 3.
  Carry("Log", 3);
  Enter();
  StepSeconds(0.3);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(Carried(), 1);
}

TEST_F(RoadTest, TheSignShowsWhatIsStillOwedAtLoadAfterEveryTakeAndAfterARestart) {
  Prefs().SetInt("Island_Payin_amount", 7);  // a save that already paid 1 of 8
  BuildScene("Plank", "Plank", 8);
  // The saved 7 has to win over both the configured amount of 8 and the "8" already written in the
  // label.
  EXPECT_EQ(label->text, "7");

  Carry("Plank", 3);
  Enter();
  std::vector<std::string> shown;
  // Ends as soon as the three planks are gone, or after 0.3 s if they are not taken.
  for (int frame = 0; frame < 30 && Carried() > 0; ++frame) {
    StepFrame(0.01f);
    // Only changes are recorded, so frames between takes add nothing. The first frame must still
    // show 7 for the list to begin with it.
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
  }
  Leave();
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "6", "5", "4"}));
  EXPECT_EQ(payin->requiredAmount(), 4);

  RestartWorld();
  BuildScene("Plank", "Plank", 8);
  EXPECT_EQ(label->text, "4");
}

TEST_F(RoadTest, APlayerWithoutTheProductOrWhoLeavesGivesNothingAndTheCountStays) {
  BuildScene("Stone", "Stone", 2);
  Carry("Log", 3);
  Enter();
  StepSeconds(0.5);
  EXPECT_EQ(Carried(), 3);
  EXPECT_EQ(payin->requiredAmount(), 2);

  // The stones arrive while the player is still in the zone, but no time is stepped before Leave,
  // so the point gets no chance to take one. All 3 + 2 = 5 products remain.
  Carry("Stone", 2);
  Leave();
  StepSeconds(0.5);
  EXPECT_EQ(Carried(), 5);
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(RoadTest, AProductPointTakesFromAWalkingPlayerOnlyWhenItPlacesWhileMoving) {
  for (bool placeWhenMoving : {true, false}) {
    SCOPED_TRACE(placeWhenMoving ? "places while moving" : "only while still");
    RestartWorld();
    Prefs().DeleteAll();
    // A zone 20 m long down the road, walked along its length.
    BuildSite("Plank", {4.0f, 4.0f, 20.0f});
    auto& point = payinNode->AddComponent<isles::RoadConstructorInteractor>();
    point.placeWhenMoving = placeWhenMoving;
    point.requirements.items.push_back({Load<isles::ProductDefinitionBase>("Plank"), 2});
    point.moneyAmount = 3;
    // With ticks of 0.1 s the 2 s walk leaves plenty of time for two planks and a price of 3, so a
    // refusal cannot be put down to a lack of time.
    point.productTickDuration = 0.1f;
    point.tickDuration = 0.1f;
    auto& stick = CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    player->joystick = &stick;
    Start();
    Carry("Plank", 2);
    const int money = isles::CurrentGame::money();

    // The zone reaches from z = -10 to 10 around the site, so the walk starts just inside its near
    // end.
    player->GetNode().SetPosition({10.0f, 0.0f, -9.5f});
    stick.Hold({0.0f, 1.0f});
    StepSeconds(2.0);
    ASSERT_LT(player->GetNode().GetPosition().z, 10.0f) << "still walking inside the zone";

    if (placeWhenMoving) {
      EXPECT_EQ(Carried(), 0);
      EXPECT_EQ(isles::CurrentGame::money(), money - 3 + 4);  // the price, then the plank road's reward
      EXPECT_TRUE(site->isBuilt());
    } else {
      EXPECT_EQ(Carried(), 2);
      EXPECT_EQ(isles::CurrentGame::money(), money);
      EXPECT_FALSE(site->isBuilt());
    }
  }
}

TEST_F(RoadTest, TheShippedRoadSectionIsLaidWithFivePlanks) {
  BuildSite("Log", {2.0f, 2.0f, 2.0f});  // only for the island and the player; the section comes from content
  // The section goes under the shop before Start, so it is initialised together with the rest of
  // the island.
  SceneNode& section = engine::Instantiate(*Load<engine::Template>("templates/construction/RoadSection"),
                                           {0.0f, 0.0f, 20.0f}, engine::kIdentityRotation, &shop->GetNode());
  // From here on the checks and LaidPart look at the section from the content and no longer at the
  // one BuildSite made.
  site = section.GetComponent<RoadConstructor>();
  ASSERT_NE(site, nullptr);
  Start();
  Carry("Plank", 6);
  const int money = isles::CurrentGame::money();

  // Enter would go to x = 10, where the other site stands, so the player is moved to this section
  // by hand.
  player->GetNode().SetPosition({0.0f, 0.0f, 20.0f});
  StepSeconds(0.5);

  // Five of the six planks are used, and the laid plank part pays its reward of 4 as in the tests
  // above.
  EXPECT_EQ(Carried(), 1);
  EXPECT_TRUE(site->isBuilt());
  ASSERT_NE(LaidPart(), nullptr);
  EXPECT_EQ(LaidPart()->type, isles::RoadPartType::Plank);
  EXPECT_EQ(isles::CurrentGame::money(), money + 4);
}

TEST_F(RoadTest, EveryBuildCountsTheRoadSignsPriceIntoTheRunsSpendingButASignWithoutAPriceSpendsNothing) {
  struct Case {
    int price;
    bool animate;
  };
  for (const Case c : {Case{50, false}, Case{50, true}, Case{isles::RoadMoneyInteractor::kNoPrice, false}}) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << (c.animate ? ", live" : ", at load"));
    RestartWorld();
    // The manager belongs to the world, so each case gets a new one after the restart, and it must
    // exist before the build that adds to its total.
    auto& manager = CreateNode("GameManager").AddComponent<isles::GameManager>();
    BuildSite("Log", {2.0f, 2.0f, 2.0f});
    payinNode->SetActive(false);  // the sign waits hidden, as a site's sign does until it is shown
    payinNode->AddComponent<isles::RoadMoneyInteractor>().moneyAmount = c.price;
    Start();

    site->Build(c.animate);
    // The price of 50 counts the same for a live build and a silent one, while kNoPrice must leave
    // the total at 0.
    EXPECT_EQ(manager.cumulativeSpending, c.price > 0 ? c.price : 0);
  }
}

}  // namespace
