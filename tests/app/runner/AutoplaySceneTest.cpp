/*
 * Runs the autoplay bot, the scene scanner and the report writer against the game's own templates
 * in a small world that the tests step by hand. A bot test builds a scene, then calls BeforeFrame
 * and StepFrame in turn, and at the end checks the balance, the prefs, the carried stack or what
 * the bot recorded. The scan tests fill an AutoplayView, either through the static Read or through
 * a scanner object whose Look is also given the time. The player moves itself when it starts, so
 * its position is read only after a frame has run, and places the bot must reach are set relative
 * to it.
 */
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
#include "app/runner/AutoplayView.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/PickableObject.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/Upgrader.h"
#include "game/GameTypes.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/player/GamePlayer.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "game/world/IslandMaskController.h"
#include "tests/kit/ScratchFolder.h"
#include "tests/kit/WorldFixture.h"

namespace isles {
namespace {

// The game's own player and trees on a bare floor: the bot has to find the trees, walk there with the
// joystick and stand while the swings fill the stack.
class AutoplaySceneTest : public testkit::WorldFixture {
 protected:
  // The game's types are put in the global registry before any test body loads a template.
  AutoplaySceneTest() { engine::TypeRegistry::Global().Use(&RegisterGameTypes); }

  // Throws when the template is missing, so the test fails with the path in its message instead of
  // going on with an empty Ref. The position is set after Instantiate and therefore replaces any
  // root position that came with the template.
  engine::SceneNode& Place(const char* path, const char* name, engine::Vec3 at) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    if (!source) throw std::runtime_error(std::string("no content template ") + path);
    engine::SceneNode& node = engine::Instantiate(*source);
    node.SetName(name);
    node.SetPosition(at);
    return node;
  }

  // The frame between placing the template and asking Lazy for the player lets the player start
  // and take its own place, so callers may read its position as soon as this returns. Whatever a
  // test placed before this call has lived through that frame as well.
  GamePlayer& MakePlayer() {
    Place("templates/player/Player", "Player", {0.0f, 0.0f, 0.0f});
    StepFrame();
    GamePlayer* player = Lazy::gamePlayer.Get();
    if (player == nullptr) throw std::runtime_error("the player template made no game player");
    return *player;
  }

  // Distance on the floor plane. Height is left out so that a node whose origin sits higher or
  // lower does not seem farther away.
  static float Ground(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // A player and, 3 m beside it, an upgrade zone selling three speed levels for 10, 15 and 60.
  void MakeSpeedUpgradeZoneBesideThePlayer() {
    GamePlayer& player = MakePlayer();
    engine::SceneNode& shop = CreateNode("Upgrades");
    shop.SetPosition(player.GetNode().GetPosition() + engine::Vec3(3.0f, 0.0f, 0.0f));
    auto& upgrader = shop.AddComponent<Upgrader>();
    UpgradeItem speed;
    speed.id = "speed";
    speed.title = "Speed,Fastest";
    // The third entry of a row is its price and levels are bought in row order, so level 1 costs
    // 10 in total, level 2 costs 25 and level 3 costs 85.
    speed.infos = {{"S1", "", 10, 10}, {"S2", "", 15, 10}, {"S3", "", 60, 10}};
    upgrader.upgrades = {speed};
    engine::SceneNode& zoneNode = CreateNode("Zone", &shop);
    auto& trigger = zoneNode.AddComponent<engine::SphereCollider>();
    trigger.SetTrigger(true);
    // The centre is 3 m from the player and the trigger reaches 1.5 m, so the player starts
    // outside it and the bot has to walk in. No frame is stepped here after the zone is built;
    // both callers step two before the bot looks.
    trigger.SetRadius(1.5f);
    zoneNode.AddComponent<UpgradePopupInteractorTarn>().resourcePath = "templates/ui/UpgradesPopupTarn";
  }
};

// The trees stand 4 m and 12 m from the origin on opposite sides, and both must be listed: the
// farther one is not dropped in favour of the nearer.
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
    // Targets of other kinds are passed over, so the count below depends on trees alone.
    if (t.kind != AutoplayTargetKind::Resource) continue;
    ++trees;
    EXPECT_EQ(t.kinds, std::vector<std::string>{"Log"});
  }
  EXPECT_EQ(trees, 2);
}

// A tree stands in the scene, yet the target list stays empty: a failed read must not leave a
// half-filled view for the bot to act on.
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
  // The near tree is hypot(5, 3), about 5.8 m, from the player and the far one 14 m the other way.
  // They are about 19 m apart, so a spot within 2.5 m of one cannot belong to the other.
  const engine::SceneNode& near = Place("templates/world/Tree", "Near", start + engine::Vec3(5.0f, 0.0f, 3.0f));
  Place("templates/world/Tree", "Far", start + engine::Vec3(-14.0f, 0.0f, 0.0f));
  Autoplay bot;

  AutoplayView view;
  std::optional<engine::Vec3> firstLogAt;
  // At most 5400 frames, which is 90 seconds at 60 a second. The limit turns a stuck bot into a
  // failed expectation with its current doing in the message, instead of a test that never ends.
  for (int frame = 0; frame < 60 * 90; ++frame) {
    // The bot acts first and the frame then runs on its input. The scan after the frame shows the
    // result of that same step.
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
    ASSERT_TRUE(AutoplayScan::Read(World(), view));
    // Taken once, in the first frame that shows anything carried, so it records where the player
    // stood when the first logs arrived and not where the stack became full.
    if (!firstLogAt && view.player.carried > 0) firstLogAt = player.GetNode().GetPosition();
    if (view.player.capacity > 0 && view.player.carried >= view.player.capacity) break;
  }
  EXPECT_EQ(view.player.carried, view.player.capacity) << "doing: " << bot.Doing();
  // The count of logs equals the whole load, so nothing else got into the stack.
  EXPECT_EQ(view.player.carriedKinds["Log"], view.player.carried);
  ASSERT_TRUE(firstLogAt);
  EXPECT_LT(Ground(*firstLogAt, near.GetPosition()), 2.5f) << "the first logs come from the nearer tree";
  EXPECT_FALSE(bot.Samples().empty());
}

TEST_F(AutoplaySceneTest, AtAnUpgradeZoneTheBotStopsAndBuysWithTheButtonsWhileTheBalanceLasts) {
  MakeSpeedUpgradeZoneBesideThePlayer();
  CurrentGame::SetMoney(30);
  StepFrames(2);

  Autoplay bot;
  // There is no early exit: all 600 frames run, so a purchase made after the balance ran short
  // would still show in the level or in the money.
  for (int frame = 0; frame < 60 * 10; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 2) << "10 and 15 are paid; 60 is more than the 5 left";
  EXPECT_EQ(CurrentGame::money(), 5);
}

// The same zone, with a ticket in hand: its row's ticket button buys a level for the ticket (and the
// rewarded price), but a ticket site standing in the world keeps the ticket for itself.
struct TicketRowCase {
  // Becomes the last part of the test's name, so it has to be unique among the rows and keep to
  // characters that gtest allows in names.
  const char* name;
  // True puts a node with a ConstructorRewardInteractor in the world, which is the ticket site the
  // bot should save for.
  bool ticketSiteStands;
  // Out of the one ticket each row starts with: 0 means it was spent on an upgrade, 1 that it was
  // kept.
  int ticketsLeft;
};

// WithParamInterface adds the parameter to a fixture that already derives from a gtest class, so
// the scene helpers above can be used unchanged.
class AutoplayTicketRowTest : public AutoplaySceneTest, public ::testing::WithParamInterface<TicketRowCase> {};

TEST_P(AutoplayTicketRowTest, TheBotSpendsATicketOnAnUpgradeOnlyWhenNoTicketSiteWantsIt) {
  MakeSpeedUpgradeZoneBesideThePlayer();
  // Far off, and not open to the player (no site above it): the bot does not walk there, it only knows of it.
  if (GetParam().ticketSiteStands) {
    CreateNode("Statue_interactor").AddComponent<ConstructorRewardInteractor>().GetNode().SetPosition({40, 0, 40});
  }
  CurrentGame::SetMoney(30);
  CurrentGame::SetTicket(1);
  StepFrames(2);

  Autoplay bot;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  EXPECT_EQ(CurrentGame::ticket(), GetParam().ticketsLeft);
  // A lower bound and not an exact level, because a level bought with the ticket comes on top of
  // or in between those bought with money. Money alone gives level 2: 30 - 10 - 15 leaves 5.
  EXPECT_GE(Prefs().GetInt("speed_upgrade_level", 0), 2) << "the money buys levels either way";
}

// The lambda names each test after its row, so a failure shows which of the two situations broke
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Rows, AutoplayTicketRowTest,
                         ::testing::Values(TicketRowCase{"ASpareTicketBuysALevel", false, 0},
                                           TicketRowCase{"ATicketSiteKeepsTheTicket", true, 1}),
                         [](const ::testing::TestParamInfo<TicketRowCase>& info) { return info.param.name; });

TEST_F(AutoplaySceneTest, TheBotStandsOnAMoneyPileUntilItIsEmpty) {
  GamePlayer& player = MakePlayer();
  engine::SceneNode& till = CreateNode("Till");
  till.SetPosition(player.GetNode().GetPosition() + engine::Vec3(6.0f, 0.0f, 2.0f));
  auto& box = till.AddComponent<engine::BoxCollider>();
  box.SetSize({2.0f, 1.0f, 2.0f});
  // The centre is raised by half the height, so the trigger reaches from the node's own level to 1
  // m above it and is not half sunk in the floor.
  box.SetCenter({0.0f, 0.5f, 0.0f});
  box.SetTrigger(true);
  auto& pile = till.AddComponent<MoneyStackerGeneric>();
  pile.moneyPrefab = engine::Resources::Load<engine::Template>("templates/products/Money").Get();
  // The pile gets one frame to start before money is put on it.
  StepFrame();
  pile.AddMoney(300);
  // With the balance at zero, the 300 expected at the end can only be what came off the pile.
  CurrentGame::SetMoney(0);

  Autoplay bot;
  // Ends in the frame in which the pile runs empty, or after 1200 frames. Since the balance is
  // compared right then, every coin must have been credited by the time the pile reads zero.
  for (int frame = 0; frame < 60 * 20 && pile.totalMoney() > 0; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  EXPECT_EQ(pile.totalMoney(), 0) << "doing: " << bot.Doing();
  EXPECT_EQ(CurrentGame::money(), 300);
}

// The log is put together from components and not from a template: an item with its definition, a
// pickable part pointing to that item, and a trigger for the player to walk into.
TEST_F(AutoplaySceneTest, ALooseLogCloseByIsWalkedIntoAndJoinsTheStack) {
  GamePlayer& player = MakePlayer();
  engine::SceneNode& log = CreateNode("LooseLog");
  log.SetPosition(player.GetNode().GetPosition() + engine::Vec3(-5.0f, 0.0f, 3.0f));
  auto& item = log.AddComponent<ProductItem>();
  item.definition = engine::Resources::Load<ProductDefinition>("Log").Get();
  // Points to the item on the same node, so the two go away together when the node does.
  log.AddComponent<PickableObject>().productItem = &item;
  auto& box = log.AddComponent<engine::BoxCollider>();
  box.SetSize({1.0f, 1.0f, 1.0f});
  box.SetCenter({0.0f, 0.5f, 0.0f});
  box.SetTrigger(true);
  StepFrames(2);

  AutoplayView view;
  ASSERT_TRUE(AutoplayScan::Read(World(), view));
  // The player and the log are the whole scene, so exactly one target is right. It is an ASSERT
  // because the next lines index the first element.
  ASSERT_EQ(view.targets.size(), 1u);
  EXPECT_EQ(view.targets[0].kind, AutoplayTargetKind::Loose);
  EXPECT_EQ(view.targets[0].kinds, std::vector<std::string>{"Log"});

  Autoplay bot;
  // The view was already filled by the read above, so the condition tests a real count on its
  // first pass. The read at the end of each pass keeps it current.
  for (int frame = 0; frame < 60 * 10 && view.player.carried == 0; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
    ASSERT_TRUE(AutoplayScan::Read(World(), view));
  }
  EXPECT_EQ(view.player.carriedKinds["Log"], 1) << "doing: " << bot.Doing();
}

// A scanner holds what it found between walks of the scene: what it shows must still follow the scene.
TEST_F(AutoplaySceneTest, AScannerFollowsPlacesThatAreSwitchedOnMadeOrDestroyed) {
  GamePlayer& player = MakePlayer();
  const engine::Vec3 start = player.GetNode().GetPosition();
  engine::SceneNode& kept = Place("templates/world/Tree", "Kept", start + engine::Vec3(4.0f, 0.0f, 0.0f));
  engine::SceneNode& doomed = Place("templates/world/Tree", "Doomed", start + engine::Vec3(-4.0f, 0.0f, 0.0f));
  engine::SceneNode& later = Place("templates/world/Tree", "Later", start + engine::Vec3(0.0f, 0.0f, 6.0f));
  // Switched off before the scanner's first look, so that look must leave it out and the later one
  // must bring it in.
  later.SetActive(false);
  StepFrames(2);
  AutoplayScan scan;
  AutoplayView view;
  // Reads the view by reference, so each call shows the latest Look. The names are sorted because
  // the order of the targets is not what is tested, and the node is checked before its name is
  // read.
  const auto trees = [&view] {
    std::vector<std::string> names;
    for (const AutoplayTarget& t : view.targets)
      if (t.kind == AutoplayTargetKind::Resource && t.node) names.push_back(t.node->GetName());
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_TRUE(scan.Look(World(), 0.0, view));
  EXPECT_EQ(trees(), (std::vector<std::string>{"Doomed", "Kept"}));

  later.SetActive(true);
  World().Destroy(doomed);
  StepFrame();
  // Only a quarter of a second has passed since the first look. The scanner must therefore have
  // remembered the tree that was inactive then, and must drop the destroyed one from what it
  // holds.
  ASSERT_TRUE(scan.Look(World(), 0.25, view));
  EXPECT_EQ(trees(), (std::vector<std::string>{"Kept", "Later"})) << "no new walk is needed for either";

  Place("templates/world/Tree", "New", start + engine::Vec3(0.0f, 0.0f, -6.0f));
  StepFrame();
  // The first walk was at time 0, so this moment lies 0.25 s past the rewalk interval. A new walk
  // is due, and only that can find a tree made after the first one.
  ASSERT_TRUE(scan.Look(World(), 0.25 + AutoplayScan::kRewalkSeconds, view));
  EXPECT_EQ(trees(), (std::vector<std::string>{"Kept", "Later", "New"}));
  (void)kept;
}

TEST_F(AutoplaySceneTest, ALockedIslandShowsOnlyItsUnlockTriggerUntilItOpens) {
  GamePlayer& player = MakePlayer();
  const engine::Vec3 start = player.GetNode().GetPosition();
  engine::SceneNode& island = CreateNode("Island3");
  engine::SceneNode& unlock = CreateNode("Unlock", &island);
  auto& controller = unlock.AddComponent<IslandMaskController>();
  controller.islandId = 3;
  engine::SceneNode& tree = Place("templates/world/Tree", "Far", start + engine::Vec3(8.0f, 0.0f, 0.0f));
  // Being under the island node ties this tree to the lock. The Home tree stays outside it and
  // must be seen from the start.
  tree.SetParent(&island);
  Place("templates/world/Tree", "Home", start + engine::Vec3(-4.0f, 0.0f, 0.0f));
  StepFrames(2);
  AutoplayScan scan;
  AutoplayView view;
  // Pairs the kind with the name, so the check also fails when the right node is reported as the
  // wrong sort of target.
  const auto seen = [&view] {
    std::vector<std::string> names;
    for (const AutoplayTarget& t : view.targets)
      if (t.node) names.push_back(std::string(ToString(t.kind)) + " " + t.node->GetName());
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_TRUE(scan.Look(World(), 0.0, view));
  EXPECT_EQ(seen(), (std::vector<std::string>{"island Unlock", "resource Home"}));

  controller.SetIsUnlocked(true);
  // No frame is stepped after the unlock and the time is only 0.25 s, so the tree must appear and
  // the trigger must vanish at the very next look, without waiting for a new walk.
  ASSERT_TRUE(scan.Look(World(), 0.25, view));
  EXPECT_EQ(seen(), (std::vector<std::string>{"resource Far", "resource Home"}));
}

TEST_F(AutoplaySceneTest, TheBotKeepsTheStretchesInWhichItCouldOnlyWait) {
  GamePlayer& player = MakePlayer();
  Autoplay bot;
  // Turns seconds into whole frames at 60 a second, so run(10.0) steps 600. The bot is kept
  // between calls and its own clock runs on.
  const auto run = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      bot.BeforeFrame(World(), kFrameTime);
      StepFrame();
    }
  };
  run(10.0);
  std::vector<AutoplayWait> waits = bot.Waits();
  ASSERT_EQ(waits.size(), 1u) << "with no place to go the bot only waits";
  EXPECT_NEAR(waits[0].start, 0.0, 0.5);
  EXPECT_NEAR(waits[0].end, bot.Seconds(), 1e-9) << "an open stretch ends now";
  EXPECT_NE(waits[0].waitedFor.find("nothing to do"), std::string::npos) << waits[0].waitedFor;

  // Read before the tree exists, so it marks the moment at which waiting should stop.
  const double treeAt = bot.Seconds();
  Place("templates/world/Tree", "Near", player.GetNode().GetPosition() + engine::Vec3(4.0f, 0.0f, 0.0f));
  run(15.0);
  waits = bot.Waits();
  ASSERT_FALSE(waits.empty());
  // Logs arrive only after a walk and some chopping, but the stretch must end near the time the
  // tree appeared. The 1.5 s allow for the bot to notice it.
  EXPECT_NEAR(waits[0].end, treeAt, 1.5) << "the walk to the tree that gave logs is not waiting";
  EXPECT_NE(waits[0].endedBy.find("Near"), std::string::npos) << waits[0].endedBy;

  testkit::ScratchFolder scratch;
  // The folder itself is not created here, so Write has to make it.
  const std::filesystem::path folder = scratch.Path() / "report";
  ASSERT_TRUE(AutoplayReport::Write(bot, folder.string()));
  const std::string csv = testkit::ReadFile(folder / "waits.csv");
  // A search from position 0 backwards can match only at the very start, so this tests that the
  // file begins with the header.
  EXPECT_EQ(csv.rfind("start_seconds,start,end,seconds,waited_for,ended_by\n", 0), 0u) << csv;
  EXPECT_NE(csv.find("nothing to do"), std::string::npos) << csv;
  // The text stops after the first digit of the seconds, because the stretch lasts about 10 s and
  // may run a little over: 0:10 and 0:11 both match.
  EXPECT_NE(testkit::ReadFile(folder / "report.md").find("Longest stretch with nothing to do but wait: 0:1"),
            std::string::npos);
}

TEST_F(AutoplaySceneTest, TheReportListsTheSamplesAndDrawsTheMoneyLine) {
  GamePlayer& player = MakePlayer();
  Place("templates/world/Tree", "Near", player.GetNode().GetPosition() + engine::Vec3(4.0f, 0.0f, 0.0f));
  Autoplay bot;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    bot.BeforeFrame(World(), kFrameTime);
    StepFrame();
  }
  // 300 frames are 5 seconds and give 5 samples, one for each second.
  ASSERT_EQ(bot.Samples().size(), 5u);

  testkit::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.Path() / "report";
  ASSERT_TRUE(AutoplayReport::Write(bot, folder.string()));
  const std::string samples = testkit::ReadFile(folder / "economy.csv");
  // One line for the header and one for each of the 5 samples, each ended by a newline.
  EXPECT_EQ(std::count(samples.begin(), samples.end(), '\n'), 6) << samples;
  EXPECT_EQ(samples.rfind("seconds,money,carried,capacity,island\n", 0), 0u);
  // Compared as a whole: with nothing unlocked the file still exists and holds its header alone.
  EXPECT_EQ(testkit::ReadFile(folder / "unlocks.csv"), "seconds,clock,unlock,island,money\n");
  EXPECT_NE(testkit::ReadFile(folder / "report.md").find("nothing unlocked"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "economy.png"));

  std::vector<unsigned char> rgba;
  AutoplayReport::Draw(bot, 200, 120, rgba);
  // Four bytes for each pixel, 96000 in all. It is an ASSERT because the loop below relies on the
  // size being a multiple of four.
  ASSERT_EQ(rgba.size(), 200u * 120u * 4u);
  bool green = false;
  // Looks at red and green only and steps a whole pixel at a time. One matching pixel is enough,
  // so the test does not depend on where the line runs.
  for (std::size_t i = 0; i < rgba.size(); i += 4) green = green || (rgba[i] == 46 && rgba[i + 1] == 160);
  EXPECT_TRUE(green) << "the money line is drawn";
}

}  // namespace
}  // namespace isles
