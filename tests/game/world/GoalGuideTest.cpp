// The goal guide on a small map: a market, two trees, a mill paid with money, a road of logs behind it, a gate
// with a road sign behind that, and a shed past the listed goals. The player starts where the game puts it.
#include "game/world/GoalGuide.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "game/ui/GoalHint.h"
#include "game/world/OpeningShot.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::CurrentGame;

// Stands in for the game's pointer template. Open provides it under the path that the guide's
// pointerPrefab names.
constexpr const char* kPointer = R"({"name": "Pointer", "children": [{"name": "Arrow"}]})";

// The sites open in a chain: the mill is free to build from the start, the road needs the mill,
// the gate the road and the shed the gate. They cost 10 money, 4 logs, 50 money and 5 money. The
// player starts at (1, 0, -6), 2 m from NearTree and 11 m from FarTree. The two pointer heights
// differ, 4 over a resource and 2 elsewhere, so a test can tell which was used.
constexpr const char* kMap = R"({"nodes": [
  {"name": "Guide", "components": [{"type": "GoalGuide", "fields": {
    "pointerPrefab": "templates/TestPointer", "pointerHeight": 2, "resourcePointerHeight": 4, "checkInterval": 0.25,
    "products": [{"product": "Log", "gatherHint": "Chop trees", "sellHint": "Sell logs"}],
    "goals": [{"site": "Mill", "hint": "Build the mill"}, {"site": "Road", "hint": "Build the road"},
              {"site": "Gate", "hint": "Open the gate"}]}}]},
  {"name": "Hud", "children": [{"name": "Hint", "components": [{"type": "GoalHint", "fields": {"text": "Hud/Hint/Text"}}],
                                "children": [{"name": "Text", "components": [{"type": "TextLabel"}]}]}]},
  {"name": "NearTree", "transform": {"position": [3, 0, -6]},
   "components": [{"type": "InteractableBase", "fields": {"definition": "Log"}}]},
  {"name": "FarTree", "transform": {"position": [12, 0, -6]},
   "components": [{"type": "InteractableBase", "fields": {"definition": "Log"}}]},
  {"name": "Shop", "components": [{"type": "GameShop"}], "children": [
    {"name": "Market", "transform": {"position": [-4, 0, -6]},
     "components": [{"type": "ProductSeller", "fields": {"definitions": ["Log"]}}]},
    {"name": "Mill", "transform": {"position": [-4, 0, 0]},
     "components": [{"type": "Constructor", "fields": {"focusWhenUnlocked": false}}],
     "children": [{"name": "Sign", "transform": {"position": [-4, 0, 2]}, "components": [
       {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
       {"type": "MoneyInteractor", "fields": {"isPermanent": true, "moneyAmount": 10}}]}]},
    {"name": "Road", "transform": {"position": [0, 0, -12]},
     "components": [{"type": "RoadConstructor", "fields": {"focusWhenUnlocked": false}},
                    {"type": "ConstructorDependency", "fields": {"constructors": ["Shop/Mill"]}}],
     "children": [{"name": "Part", "components": [
       {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
       {"type": "RoadPartConstructorInteractor", "fields": {"isPermanent": true, "productDefinition": "Log", "amountNeeded": 4}}]}]},
    {"name": "Gate", "transform": {"position": [0, 0, -18]},
     "components": [{"type": "Constructor", "fields": {"focusWhenUnlocked": false}},
                    {"type": "ConstructorDependency", "fields": {"constructors": ["Shop/Road"]}}],
     "children": [{"name": "Sign", "components": [
       {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
       {"type": "RoadMoneyInteractor", "fields": {"isPermanent": true, "moneyAmount": 50, "arrow": "Shop/Gate/Sign/Arrow"}}],
       "children": [{"name": "Arrow", "active": false}]}]},
    {"name": "Shed", "transform": {"position": [6, 0, 6]},
     "components": [{"type": "Constructor", "fields": {"focusWhenUnlocked": false}},
                    {"type": "ConstructorDependency", "fields": {"constructors": ["Shop/Gate"]}}],
     "children": [{"name": "Sign", "components": [
       {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
       {"type": "MoneyInteractor", "fields": {"isPermanent": true, "moneyAmount": 5}}]}]}
  ]}
]})";

// Fixes the stack at 8 items whatever the game tries to set. The tests carry 5 logs at most, so a
// full stack never decides the guide's step.
class CappedSequencer final : public isles::ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return 8; }
  void SetCapacity(int) override {}
};

// Builds the map and steers the guide from outside: tests change the balance, the stack or a
// site's remaining price, wait for the guide to look again, and read its target, pointer and hint.
// Open must come first, since the helpers work on the nodes it creates.
class GoalGuideTest : public testkit::WorldFixture {
 protected:
  GoalGuideTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  // The map, the player and the balance; the shop sets its sites out as Floors would, and everything loads.
  void Open(int money, const char* map = kMap) {
    // Set before the scene exists, so the guide's first look already finds the right balance.
    CurrentGame::SetMoney(money);
    // Must be provided before the map is built, since the guide in it refers to this template by
    // path.
    testkit::ProvideResourceJson("templates/TestPointer", kPointer);
    // A failed ASSERT returns from Open only; the calling test goes on and then fails at its first
    // lookup.
    ASSERT_EQ(testkit::BuildSceneFromJson(map), "");
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    node.AddComponent<CappedSequencer>();
    stack = &node.AddComponent<isles::ProductContainer>();
    node.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    node.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    node.AddComponent<isles::GamePlayer>();
    Find("Shop").GetComponent<isles::GameShop>()->Init(nullptr, "Shop", false);
    // The tests rely on the hint and the pointer being right after these two frames, without
    // waiting for a check interval.
    StepFrames(2);
  }

  // Throws rather than returning null, so a wrong path ends the test with the path in the message
  // and not with a crash. Inactive nodes count as missing, so a hidden node has to be reached
  // through its parent.
  engine::SceneNode& Find(const std::string& path) {
    engine::SceneNode* node = World().FindByPath(path);
    if (node == nullptr) throw std::runtime_error("no active node " + path);
    return *node;
  }
  isles::GoalGuide& Guide() { return *Find("Guide").GetComponent<isles::GoalGuide>(); }

  void Carry(int logs) {
    auto* log = engine::Resources::Load<isles::ProductDefinition>("Log").Get();
    ASSERT_NE(log, nullptr);
    // Each log is newly generated and put on the stack directly, so no tree is chopped and no time
    // passes.
    for (int i = 0; i < logs; ++i) stack->Pull(*log->Generate(nullptr), nullptr);
  }
  void DropAll() {
    for (auto& item : stack->products) {
      // Destroys the items' nodes as well as clearing the list below; clearing alone would leave
      // the logs standing in the scene.
      if (item) World().Destroy(item->GetNode());
    }
    stack->products.clear();
  }
  // Longer than the guide's interval: it has looked again.
  void Wait() { StepSeconds(0.3); }

  // The hint line of the HUD: its text, or "(hidden)".
  std::string HudHint() {
    // A hidden line is inactive and so isn't found by its path, which is how the hidden case is
    // recognised.
    engine::SceneNode* line = World().FindByPath("Hud/Hint");
    if (line == nullptr) return "(hidden)";
    return line->FindChild("Text")->GetComponent<engine::TextLabel>()->text;
  }
  // Where the guide's pointer floats, relative to `target`'s position.
  engine::Vec3 PointerAbove(const std::string& target) {
    // As a difference the result is just the height, for example (0, 4, 0) over a tree, wherever
    // the target stands.
    return Guide().pointer()->GetPosition() - Find(target).GetPosition();
  }

  // Points to a component owned by the player's node. It is null until Open has run and is set
  // anew by each Open, which matters after a restart.
  isles::ProductContainer* stack = nullptr;
};

// Follows one player through the whole chain. Nothing is walked, sold or paid for real: the test
// sets the state that each action would leave behind, then waits for the guide to notice.
TEST_F(GoalGuideTest, ANewcomerIsSentToChopThenToSellThenToEachSiteInTurnWithOnePointer) {
  Open(0);
  EXPECT_EQ(Guide().goalIndex(), 0);
  EXPECT_EQ(HudHint(), "Chop trees") << "shown from the first frames";
  EXPECT_EQ(Guide().target(), &Find("NearTree")) << "the nearest tree";
  ASSERT_TRUE(Guide().pointer()->IsActiveInHierarchy());
  EXPECT_EQ(PointerAbove("NearTree"), engine::Vec3(0, 4, 0));

  Carry(4);
  // The mill costs 10 and the balance is 0. Four logs at 2 each bring 8, which is too little; the
  // fifth makes it 10.
  Wait();
  EXPECT_EQ(HudHint(), "Chop trees") << "four logs do not pay for the mill yet";
  Carry(1);
  Wait();
  EXPECT_EQ(HudHint(), "Sell logs");
  EXPECT_EQ(Guide().target(), &Find("Shop/Market"));
  EXPECT_EQ(PointerAbove("Shop/Market"), engine::Vec3(0, 2, 0));

  DropAll();
  // Imitates the sale of the five logs: the stack is empty and the balance covers the mill
  // exactly.
  CurrentGame::SetMoney(10);
  Wait();
  EXPECT_EQ(HudHint(), "Build the mill");
  // The map calls this child "Sign", but once the shop is set up it is found under the site's name
  // with "_interactor" added.
  EXPECT_EQ(Guide().target(), &Find("Shop/Mill/Mill_interactor"));

  // Leaves nothing to pay, which builds the mill and opens the road.
  Find("Shop/Mill/Mill_interactor").GetComponent<isles::MoneyInteractor>()->SetRequiredMoney(0);
  Wait();
  EXPECT_EQ(Guide().goalIndex(), 1);
  EXPECT_EQ(HudHint(), "Chop trees") << "the road wants logs and none are carried";
  // All the 4 logs the road part asks for, so the guide moves from gathering to the site.
  Carry(4);
  Wait();
  EXPECT_EQ(HudHint(), "Build the road");
  engine::SceneNode& part = Find("Shop/Road").GetChild(0);
  EXPECT_EQ(Guide().target(), &part);

  DropAll();
  // The gate costs 50 and the balance was still 10, so without this the guide would send the
  // player to earn money instead of to the gate.
  CurrentGame::SetMoney(100);
  part.GetComponent<isles::RoadPartConstructorInteractor>()->Build(true);
  Wait();
  EXPECT_EQ(HudHint(), "Open the gate");
  engine::SceneNode& gateSign = Find("Shop/Gate/Gate_interactor");
  EXPECT_EQ(Guide().target(), &gateSign);
  EXPECT_TRUE(gateSign.FindChild("Arrow")->IsActiveSelf()) << "a road sign points with its own arrow";
  EXPECT_FALSE(Guide().pointer()->IsActiveSelf()) << "one pointer at a time";

  // The gate was the last listed goal. From here the index is -1 and no hint is shown, yet the
  // guide still picks a target by itself.
  gateSign.GetComponent<isles::RoadMoneyInteractor>()->SetRequiredMoney(0);
  Wait();
  EXPECT_EQ(Guide().goalIndex(), -1);
  EXPECT_EQ(HudHint(), "(hidden)") << "the listed goals are done";
  EXPECT_EQ(Guide().target(), &Find("Shop/Shed/Shed_interactor"))
      << "past the list the next open site is pointed at";
  // The shed's sign has no arrow of its own, so the guide's pointer comes back into use.
  EXPECT_TRUE(Guide().pointer()->IsActiveSelf());

  Find("Shop/Shed/Shed_interactor").GetComponent<isles::MoneyInteractor>()->SetRequiredMoney(0);
  Wait();
  EXPECT_EQ(Guide().target(), nullptr);
  EXPECT_FALSE(Guide().pointer()->IsActiveSelf()) << "nothing left to point at";
}

TEST_F(GoalGuideTest, AfterARestartTheGuidePicksUpAtTheFirstGoalNotBuilt) {
  Open(0);
  Find("Shop/Mill/Mill_interactor").GetComponent<isles::MoneyInteractor>()->SetRequiredMoney(0);
  StepFrame();

  RestartWorld();
  // Builds the map from the same data again and points `stack` at the new player. The mill can
  // only count as built through what the first run stored.
  Open(0);
  EXPECT_EQ(Guide().goalIndex(), 1) << "the mill was paid in the last run";
  EXPECT_EQ(HudHint(), "Chop trees");
}

TEST_F(GoalGuideTest, AGoalNamingNoSiteIsReportedOnceAndAHiddenOneWaitsWhileALaterVisibleOneIsGuided) {
  // The search text must match the goals in kMap exactly, with its line break and spaces. If they
  // drift apart, find returns npos and replace throws std::out_of_range.
  std::string map = kMap;
  const std::string goals =
      R"("goals": [{"site": "Mill", "hint": "Build the mill"}, {"site": "Road", "hint": "Build the road"},
              {"site": "Gate", "hint": "Open the gate"}])";
  map.replace(map.find(goals), goals.size(),
              R"("goals": [{"site": "Nowhere", "hint": "Lost"}, {"site": "Road", "hint": "Build the road"},
                           {"site": "Mill", "hint": "Build the mill"}])");
  // The 10 money pays for the mill at once, so the hint names the site and not the trees.
  Open(10, map.c_str());
  // Two full check intervals, so a message logged on every look would be counted more than once.
  Wait();
  Wait();
  EXPECT_EQ(Guide().goalIndex(), 2) << "the road stays hidden until the mill is built";
  EXPECT_EQ(HudHint(), "Build the mill");
  EXPECT_EQ(Log().Count("names no build site 'Nowhere'"), 1);
}

TEST_F(GoalGuideTest, WithoutAGuideTheHintLineIsHidden) {
  // Open looks up "Shop" and initialises it, so even this small map needs one. Only the guide is
  // left out, and the hint line has to hide without being told.
  Open(0, R"({"nodes": [
    {"name": "Hud", "children": [{"name": "Hint", "components": [{"type": "GoalHint", "fields": {"text": "Hud/Hint/Text"}}],
                                  "children": [{"name": "Text", "components": [{"type": "TextLabel"}]}]}]},
    {"name": "Shop", "components": [{"type": "GameShop"}]}]})");
  EXPECT_EQ(HudHint(), "(hidden)");
}

TEST_F(GoalGuideTest, TheOpeningShotShowsThePlayerWithWhereToGoUntilTheFirstTouch) {
  // The camera, its brain and the follow camera are created before Open. The follow target can
  // only be set after it, when the player exists.
  engine::SceneNode& main = CreateNode("Main Camera");
  main.SetTag("MainCamera");
  auto& lens = main.AddComponent<engine::Camera>();
  lens.fieldOfView = 40.0f;
  auto& brain = main.AddComponent<engine::CameraBrain>();
  auto& follow = CreateNode("FollowCam").AddComponent<engine::VirtualCamera>();
  follow.lens.fieldOfView = 40.0f;
  Open(0);
  follow.follow = &Find("Player");
  auto& stick = CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
  Find("Player").GetComponent<isles::GamePlayer>()->joystick = &stick;
  auto& shot = CreateNode("Opening").AddComponent<isles::OpeningShot>();
  shot.minDistance = 8.0f;
  shot.maxDistance = 60.0f;
  // A cut has no blend time, so the lens is already at the opening shot when the positions are
  // measured.
  shot.blendDefinition = {engine::CameraBlendStyle::Cut, 0.0f};
  StepSeconds(1.0);

  ASSERT_NE(shot.camera(), nullptr);
  EXPECT_EQ(brain.GetActiveVirtualCamera().Get(), shot.camera());
  // The player, the tree to chop and the site of the first goal: with no money these are the
  // places that matter now.
  for (const char* place : {"Player", "NearTree", "Shop/Mill/Mill_interactor"}) {
    SCOPED_TRACE(place);
    // Viewport coordinates run from 0 to 1 across the picture. The upper limit for y is lowered by
    // hudShare, which keeps these places out of the strip at the top.
    const engine::Vec3 v = lens.WorldToViewportPoint(Find(place).GetPosition());
    EXPECT_GT(v.x, 0.0f);
    EXPECT_LT(v.x, 1.0f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_LT(v.y, 1.0f - shot.hudShare) << "below the HUD";
  }
  const float farX = lens.WorldToViewportPoint(Find("FarTree").GetPosition()).x;
  // FarTree stands 11 m to the side of the player. If it were in the picture too, the shot would
  // have been framed wider than needed.
  EXPECT_TRUE(farX < 0.0f || farX > 1.0f) << "only what matters is framed, closer than everything at once";

  // The first push on the stick ends the shot. Two frames remove its camera and two more let the
  // brain settle on the follow camera.
  stick.Hold({0.0f, 1.0f});
  StepFrames(2);
  EXPECT_EQ(shot.camera(), nullptr);
  StepFrames(2);
  EXPECT_EQ(brain.GetActiveVirtualCamera().Get(), &follow) << "the follow camera takes over";
}

}  // namespace
