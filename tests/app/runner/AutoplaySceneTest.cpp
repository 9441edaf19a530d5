#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/Autoplay.h"
#include "app/runner/AutoplayReport.h"
#include "app/runner/AutoplayScan.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/Upgrader.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "tests/kit/ScratchFolder.h"
#include "tests/kit/WorldFixture.h"

namespace isles {
namespace {

// The game's own player and trees on a bare floor: the bot has to find the trees, walk there with the
// joystick and stand while the swings fill the stack.
class AutoplaySceneTest : public testkit::WorldFixture {
 protected:
  AutoplaySceneTest() { engine::TypeRegistry::Global().Use(&RegisterGameTypes); }

  engine::SceneNode& Place(const char* path, const char* name, engine::Vec3 at) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    if (!source) throw std::runtime_error(std::string("no content template ") + path);
    engine::SceneNode& node = engine::Instantiate(*source);
    node.SetName(name);
    node.SetPosition(at);
    return node;
  }

  GamePlayer& MakePlayer() {
    Place("templates/player/Player", "Player", {0.0f, 0.0f, 0.0f});
    StepFrame();
    GamePlayer* player = Lazy::gamePlayer.Get();
    if (player == nullptr) throw std::runtime_error("the player template made no game player");
    return *player;
  }

  static float Ground(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(AutoplaySceneTest, TheScanSeesThePlayerAndEveryStandingTree) {
  Place("templates/world/Tree", "Near", {4.0f, 0.0f, 0.0f});
  Place("templates/world/Tree", "Far", {-12.0f, 0.0f, 0.0f});
  MakePlayer();
  StepFrames(2);

  AutoplayView view;
  ASSERT_TRUE(AutoplayScan::Read(World(), view));
  EXPECT_EQ(view.player.carried, 0);
  EXPECT_GT(view.player.capacity, 0);
  int trees = 0;
  for (const AutoplayTarget& t : view.targets) {
    if (t.kind != AutoplayTargetKind::Resource) continue;
    ++trees;
    EXPECT_EQ(t.kinds, std::vector<std::string>{"Log"});
  }
  EXPECT_EQ(trees, 2);
}

TEST_F(AutoplaySceneTest, WithoutAGamePlayerTheScanSeesNothing) {
  Place("templates/world/Tree", "Near", {4.0f, 0.0f, 0.0f});
  StepFrame();
  AutoplayView view;
  EXPECT_FALSE(AutoplayScan::Read(World(), view));
  EXPECT_TRUE(view.targets.empty());
}

TEST_F(AutoplaySceneTest, TheBotWalksToTheNearestTreeAndChopsUntilTheStackIsFull) {
  GamePlayer& player = MakePlayer();
  // Around wherever the player placed itself at start.
  const engine::Vec3 start = player.GetNode().GetPosition();
  const engine::SceneNode& near = Place("templates/world/Tree", "Near", start + engine::Vec3(5.0f, 0.0f, 3.0f));
  Place("templates/world/Tree", "Far", start + engine::Vec3(-14.0f, 0.0f, 0.0f));
  Autoplay bot;

  AutoplayView view;
  std::optional<engine::Vec3> firstLogAt;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
    ASSERT_TRUE(AutoplayScan::Read(World(), view));
    if (!firstLogAt && view.player.carried > 0) firstLogAt = player.GetNode().GetPosition();
    if (view.player.capacity > 0 && view.player.carried >= view.player.capacity) break;
  }
  EXPECT_EQ(view.player.carried, view.player.capacity) << "doing: " << bot.Doing();
  EXPECT_EQ(view.player.carriedKinds["Log"], view.player.carried);
  ASSERT_TRUE(firstLogAt);
  EXPECT_LT(Ground(*firstLogAt, near.GetPosition()), 2.5f) << "the first logs come from the nearer tree";
  EXPECT_FALSE(bot.Samples().empty());
}

TEST_F(AutoplaySceneTest, AtAnUpgradeZoneTheBotStopsAndBuysWithTheButtonsWhileTheBalanceLasts) {
  GamePlayer& player = MakePlayer();
  engine::SceneNode& shop = CreateNode("Upgrades");
  shop.SetPosition(player.GetNode().GetPosition() + engine::Vec3(3.0f, 0.0f, 0.0f));
  auto& upgrader = shop.AddComponent<Upgrader>();
  UpgradeItem speed;
  speed.id = "speed";
  speed.title = "Speed,Fastest";
  speed.infos = {{"S1", "", 10, 10}, {"S2", "", 15, 10}, {"S3", "", 60, 10}};
  upgrader.upgrades = {speed};
  engine::SceneNode& zoneNode = CreateNode("Zone", &shop);
  auto& trigger = zoneNode.AddComponent<engine::SphereCollider>();
  trigger.SetTrigger(true);
  trigger.SetRadius(1.5f);
  zoneNode.AddComponent<UpgradePopupInteractorTarn>().resourcePath = "templates/ui/UpgradesPopupTarn";
  CurrentGame::SetMoney(30);
  StepFrames(2);

  Autoplay bot;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 2) << "10 and 15 are paid; 60 is more than the 5 left";
  EXPECT_EQ(CurrentGame::money(), 5);
}

TEST_F(AutoplaySceneTest, TheReportListsTheSamplesAndDrawsTheMoneyLine) {
  GamePlayer& player = MakePlayer();
  Place("templates/world/Tree", "Near", player.GetNode().GetPosition() + engine::Vec3(4.0f, 0.0f, 0.0f));
  Autoplay bot;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  ASSERT_EQ(bot.Samples().size(), 5u);

  testkit::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.Path() / "report";
  ASSERT_TRUE(AutoplayReport::Write(bot, folder.string()));
  const std::string samples = testkit::ReadFile(folder / "economy.csv");
  EXPECT_EQ(std::count(samples.begin(), samples.end(), '\n'), 6) << samples;
  EXPECT_EQ(samples.rfind("seconds,money,carried,capacity,island\n", 0), 0u);
  EXPECT_EQ(testkit::ReadFile(folder / "unlocks.csv"), "seconds,clock,unlock,island,money\n");
  EXPECT_NE(testkit::ReadFile(folder / "report.md").find("nothing unlocked"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "economy.png"));

  std::vector<unsigned char> rgba;
  AutoplayReport::Draw(bot, 200, 120, rgba);
  ASSERT_EQ(rgba.size(), 200u * 120u * 4u);
  bool green = false;
  for (std::size_t i = 0; i < rgba.size(); i += 4) green = green || (rgba[i] == 46 && rgba[i + 1] == 160);
  EXPECT_TRUE(green) << "the money line is drawn";
}

}  // namespace
}  // namespace isles
