/*
 * Checks how upgrade items store their level and pass it on to scene components by reflection.
 * Item builds an upgrade that names a type, a method and optionally a node, MakeUpgrader places
 * such items on a node, and the target classes log each SetLevel call in one shared list. Each
 * test that uses an Upgrader steps a frame before it sets a level, because stored levels are
 * re-applied then. The results are read from the call list, the saved prefs and the items
 * themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ShopBase.h"
#include "framework/upgrades/UpgradeTypes.h"
#include "framework/upgrades/Upgrader.h"
#include "tests/kit/WorldFixture.h"

namespace {

// The defaulted comparison lets a test compare whole call lists, so the order of calls and their
// number count as well.
struct Call {
  std::string node;
  int level;
  bool operator==(const Call&) const = default;
};
// Shared by the targets of every test in this process, hence the clear in the fixture's
// constructor.
std::vector<Call> calls;

class LevelTarget : public engine::Component {
 public:
  void SetLevel(int level) { calls.push_back({GetNode().GetName(), level}); }
};
// Inherits the method but not the mark.
class DerivedTarget : public LevelTarget {};
class UnmarkedTarget : public engine::Component {
 public:
  // The prefix makes a call to this class stand out in a failed comparison.
  void SetLevel(int level) { calls.push_back({"unmarked " + GetNode().GetName(), level}); }
};

void RegisterUpgradeTestTypes(engine::TypeRegistry& types) {
  // Configurable is the mark that allows a class to be called. The three registrations differ in
  // just that respect: marked with the method, method inherited without a mark, and own method
  // without a mark.
  types.ComponentClass<LevelTarget>("LevelTarget").Configurable().Method("SetLevel", &LevelTarget::SetLevel);
  types.ComponentClass<DerivedTarget>("DerivedTarget").Base<LevelTarget>();
  types.ComponentClass<UnmarkedTarget>("UnmarkedTarget").Method("SetLevel", &UnmarkedTarget::SetLevel);
}

isles::UpgradeItem Item(std::string id, bool onlyInShop, std::string type = "LevelTarget",
                        std::string gameObjectName = "", int levels = 3) {
  isles::UpgradeItem item;
  item.id = std::move(id);
  item.onlyInShop = onlyInShop;
  item.methodConfig = {std::move(gameObjectName), std::move(type), "SetLevel"};
  // With the default of three levels this gives "step 0" to "step 2" at prices 10, 20 and 30, each
  // with a reward price of 5. Level 3 is then the maximum, as it has no entry.
  for (int i = 0; i < levels; ++i) item.infos.push_back({"step " + std::to_string(i), "", 10 * (i + 1), 5});
  return item;
}

class UpgradeModelTest : public testkit::WorldFixture {
 protected:
  UpgradeModelTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterUpgradeTypes);
    engine::TypeRegistry::Global().Use(&RegisterUpgradeTestTypes);
    calls.clear();
  }

  isles::Upgrader& MakeUpgrader(const std::string& name, std::vector<isles::UpgradeItem> items,
                                engine::SceneNode* parent = nullptr) {
    auto& upgrader = CreateNode(name, parent).AddComponent<isles::Upgrader>();
    // The items arrive after the component was added, which is early enough because stored levels
    // are applied a frame later.
    upgrader.upgrades = std::move(items);
    return upgrader;
  }
};

TEST_F(UpgradeModelTest, GlobalItemsWithTheSameIdShareOneStoredLevel) {
  CreateNode("Target").AddComponent<LevelTarget>();
  isles::Upgrader& first = MakeUpgrader("A", {Item("speed", false)});
  isles::Upgrader& second = MakeUpgrader("B", {Item("speed", false)});
  StepFrame();

  // Setting the level through one upgrader must show in the other, since both read the same key,
  // yet the target is called once and not once per upgrader.
  first.upgrades[0].SetCurrentLevel(2);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", -1), 2);
  EXPECT_EQ(second.upgrades[0].currentLevel(), 2);
  EXPECT_EQ(calls, (std::vector<Call>{{"Target", 2}}));
}

TEST_F(UpgradeModelTest, ShopItemsStoreUnderTheShopAndUpgraderNamesAndOnlyReachTheShopSubtree) {
  engine::SceneNode& shop = CreateNode("R");
  shop.AddComponent<isles::ShopBase>();
  isles::Upgrader& upgrader = MakeUpgrader("U", {Item("X", true)}, &shop);
  CreateNode("Inside", &shop).AddComponent<LevelTarget>();
  CreateNode("Outside").AddComponent<LevelTarget>();
  StepFrame();

  ASSERT_EQ(upgrader.ownerShop.Get(), shop.GetComponent<isles::ShopBase>());
  // The key joins the shop node's name, the upgrader node's name and the item id. The saved entry
  // then adds its suffix, giving "R_U_X_upgrade_level".
  EXPECT_EQ(upgrader.upgrades[0].storageKey, "R_U_X");
  upgrader.upgrades[0].SetCurrentLevel(1);
  EXPECT_EQ(Prefs().GetInt("R_U_X_upgrade_level", -1), 1);
  // A value under the bare id would leak into a global item with the same id.
  EXPECT_FALSE(Prefs().HasKey("X_upgrade_level"));
  EXPECT_EQ(calls, (std::vector<Call>{{"Inside", 1}}));
}

TEST_F(UpgradeModelTest, LevelZeroIsStoredAndCallsNothing) {
  CreateNode("Target").AddComponent<LevelTarget>();
  isles::Upgrader& upgrader = MakeUpgrader("A", {Item("speed", false)});
  Prefs().SetInt("speed_upgrade_level", 2);
  StepFrame();
  // The frame above re-applied the stored level 2 and so logged a call. Clearing the list leaves
  // just what setting level 0 does.
  calls.clear();

  upgrader.upgrades[0].SetCurrentLevel(0);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", -1), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UpgradeModelTest, BoughtLevelsAreReappliedOneFrameAfterStartToEveryMatchInTreeOrder) {
  Prefs().SetInt("speed_upgrade_level", 2);
  CreateNode("First").AddComponent<LevelTarget>();
  engine::SceneNode& hidden = CreateNode("Hidden");
  hidden.AddComponent<LevelTarget>();
  // An inactive node must still receive its level, so it is right when it is shown later.
  hidden.SetActive(false);
  // "never bought" has no saved level, so it counts as level 0 and adds no call.
  MakeUpgrader("A", {Item("speed", false), Item("never bought", false)});
  EXPECT_TRUE(calls.empty());
  StepFrame();
  EXPECT_EQ(calls, (std::vector<Call>{{"First", 2}, {"Hidden", 2}}));
}

struct MarkCase {
  const char* type;
  std::vector<Call> expected;
};

class UpgradeMarkTest : public UpgradeModelTest, public ::testing::WithParamInterface<MarkCase> {};

// All three targets exist in every case, so a match that is too loose shows up as an extra call.
TEST_P(UpgradeMarkTest, OnlyClassesMarkedThemselvesAndNamedExactlyAreCalled) {
  CreateNode("Base").AddComponent<LevelTarget>();
  CreateNode("Derived").AddComponent<DerivedTarget>();
  CreateNode("Plain").AddComponent<UnmarkedTarget>();
  isles::Upgrader& upgrader = MakeUpgrader("A", {Item("x", false, GetParam().type)});
  StepFrame();
  upgrader.upgrades[0].SetCurrentLevel(1);
  EXPECT_EQ(calls, GetParam().expected);
}

// Type names must match exactly: a different case, a namespace prefix or an unknown name finds
// nothing, and that is no error.
INSTANTIATE_TEST_SUITE_P(Classes, UpgradeMarkTest,
                         ::testing::Values(MarkCase{"LevelTarget",
                                                    {{"Base", 1}}},  // the derived one is not a LevelTarget by name
                                           MarkCase{"DerivedTarget", {}},  // the base class's mark does not count
                                           MarkCase{"UnmarkedTarget", {}}, MarkCase{"levelTarget", {}},
                                           MarkCase{"isles::LevelTarget", {}}, MarkCase{"Missing", {}}));

TEST_F(UpgradeModelTest, AMissingMethodChangesNothingButTheLevelIsStored) {
  CreateNode("Target").AddComponent<LevelTarget>();
  isles::UpgradeItem item = Item("x", false);
  // The type still matches a component here, so the lookup fails at the method and not earlier.
  item.methodConfig.method = "SetSpeed";
  isles::Upgrader& upgrader = MakeUpgrader("A", {item});
  StepFrame();
  upgrader.upgrades[0].SetCurrentLevel(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(upgrader.upgrades[0].currentLevel(), 1);
}

struct NodeCase {
  const char* gameObjectName;
  std::vector<Call> expected;
};

class UpgradeNodeTest : public UpgradeModelTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(UpgradeNodeTest, TheNodeNameSelectsByNameOrByPathAndALiteralSlashNameAlsoMatches) {
  engine::SceneNode& farm = CreateNode("Farm");
  CreateNode("Mill", &farm).AddComponent<LevelTarget>();
  CreateNode("Mill").AddComponent<LevelTarget>();
  CreateNode("Farm/Mill").AddComponent<LevelTarget>();
  isles::Upgrader& upgrader = MakeUpgrader("A", {Item("x", false, "LevelTarget", GetParam().gameObjectName)});
  StepFrame();
  upgrader.upgrades[0].SetCurrentLevel(1);
  EXPECT_EQ(calls, GetParam().expected);
}

// An empty name selects all three nodes. "Mill" selects the two nodes of that name but not the one
// literally called "Farm/Mill". "Farm/Mill" selects the child of Farm by its path and the literal
// name, leaving out the Mill at the root.
INSTANTIATE_TEST_SUITE_P(Names, UpgradeNodeTest,
                         ::testing::Values(NodeCase{"", {{"Mill", 1}, {"Mill", 1}, {"Farm/Mill", 1}}},
                                           NodeCase{"Mill", {{"Mill", 1}, {"Mill", 1}}},
                                           NodeCase{"Farm/Mill", {{"Mill", 1}, {"Farm/Mill", 1}}},
                                           NodeCase{"Barn", {}}));

TEST_F(UpgradeModelTest, InfoIsTheEntryOfTheCurrentLevelAndNoneAtTheMaximum) {
  // The item stands alone without an Upgrader. With three entries, levels 0 to 2 index them
  // directly, and level 3 lies one past the end, so info() returns null.
  isles::UpgradeItem item = Item("x", false);
  for (int level = 0; level < 3; ++level) {
    item.SetCurrentLevel(level);
    ASSERT_NE(item.info(), nullptr) << level;
    EXPECT_EQ(item.info()->infoTitle, "step " + std::to_string(level));
  }
  item.SetCurrentLevel(3);
  EXPECT_EQ(item.info(), nullptr);
}

}  // namespace
