// The level operations of the resource buildings and their workers: what each level sets, levels past the
// arrays, the highest-level records, and that the upgrade system can reach them by name.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/production/ProductConverter.h"
#include "game/production/ProductionTypes.h"
#include "game/production/ResourceBuildings.h"
#include "game/production/WorkerLevels.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Prefs;
using engine::SceneNode;
using isles::ProductNodeSequencer;

class LevelHooksTest : public testkit::WorldFixture {
 public:
  // A worker node as actors are built: container, its pile sequencer and a navigation agent.
  template <class Worker>
  Worker& MakeWorker(const std::string& id, std::vector<int> levelValues) {
    // The running number keeps node names apart when one test makes several workers.
    SceneNode& node = CreateNode("Worker" + std::to_string(++made_));
    node.AddComponent<ProductNodeSequencer>();
    node.AddComponent<isles::ProductContainerBase>();
    node.AddComponent<engine::NavigationAgent>();
    // The worker joins a node that already has its container and agent. Its id and levelValues are
    // filled in after AddComponent, so nothing that runs inside that call can see them.
    Worker& worker = node.AddComponent<Worker>();
    worker.id = id;
    worker.levelValues = std::move(levelValues);
    return worker;
  }

  // Reads the container on the component's own node without a null check, so it suits workers from
  // MakeWorker but not a bare one. SpeedOf has the same precondition for the agent.
  static int CapacityOf(engine::Component& c) {
    return c.GetNode().GetComponent<isles::ProductContainerBase>()->Capacity();
  }
  static float SpeedOf(engine::Component& c) { return c.GetNode().GetComponent<engine::NavigationAgent>()->speed; }

  int made_ = 0;
};

// One row per worker class. The row holds a function rather than a worker because the worker has
// to be built in the world of the test that is running.
struct WorkerCase {
  const char* name;
  std::function<isles::WorkerLevelBase&(LevelHooksTest&)> make;
  // Expected speed when the level value is 4, the entry at index 2 of the list that Maker passes.
  float speedAtLevel2;
};

class WorkerLevelTest : public LevelHooksTest, public ::testing::WithParamInterface<int> {
 public:
  // Wraps the class-specific MakeWorker behind the common base type, so one test body can drive
  // every row. The list {1, 2, 4} makes 0 to 2 the levels that have a value.
  template <class W>
  static std::function<isles::WorkerLevelBase&(LevelHooksTest&)> Maker() {
    return [](LevelHooksTest& t) -> isles::WorkerLevelBase& { return t.MakeWorker<W>("crew", {1, 2, 4}); };
  }
};

const std::vector<WorkerCase>& WorkerCases() {
  // Built on the first call, so the test bodies and the name generator can both read it without
  // depending on the order in which globals are initialised.
  static const std::vector<WorkerCase> cases = {
      {"BrickFactoryWorker", WorkerLevelTest::Maker<isles::BrickFactoryWorker>(), 4.5f},
      {"PlankFactoryWorker", WorkerLevelTest::Maker<isles::PlankFactoryWorker>(), 4.5f},
      {"WarehouseWorker", WorkerLevelTest::Maker<isles::WarehouseWorker>(), 4.5f},
      {"StoneMiner", WorkerLevelTest::Maker<isles::StoneMiner>(), 4.2f},
      {"Woodcutter", WorkerLevelTest::Maker<isles::Woodcutter>(), 4.2f},
  };
  return cases;
}

TEST_P(WorkerLevelTest, AWorkerAtLevelTwoCarriesSevenAndWalksAtItsClassSpeed) {
  const WorkerCase& c = WorkerCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  isles::WorkerLevelBase& worker = c.make(*this);

  // Level 2 picks the value 4, and the capacity comes out three higher, at 7. The other cases here
  // agree: value 2 gives 5 and value 5 gives 8.
  worker.SetLevel(2);

  EXPECT_EQ(CapacityOf(worker), 7);
  EXPECT_NEAR(SpeedOf(worker), c.speedAtLevel2, 1e-5f);
  EXPECT_EQ(Prefs::GetInt("SetUpgrade_crew"), 2);
}

TEST_P(WorkerLevelTest, ALevelPastTheValuesChangesNothingButIsRecorded) {
  const WorkerCase& c = WorkerCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  isles::WorkerLevelBase& worker = c.make(*this);
  // Level 0 first puts a known value in place, so the comparison below is against an applied level
  // and not against component defaults.
  worker.SetLevel(0);
  const int capacity = CapacityOf(worker);
  const float speed = SpeedOf(worker);

  // With three values, 3 is the first index past the end. The level is still recorded although
  // there is nothing to apply.
  worker.SetLevel(3);

  EXPECT_EQ(CapacityOf(worker), capacity);
  EXPECT_EQ(SpeedOf(worker), speed);
  EXPECT_EQ(Prefs::GetInt("SetUpgrade_crew"), 3);
}

// The parameters are indices into WorkerCases, so the range must match the number of rows: an
// added row does not run until the range grows, and a larger range would index past the vector.
// The generator names each run after its class.
INSTANTIATE_TEST_SUITE_P(EveryWorkerClass, WorkerLevelTest, ::testing::Range(0, 5),
                         [](const auto& info) { return std::string(WorkerCases()[info.param].name); });

TEST_F(LevelHooksTest, AWorkerWithoutContainerOrAgentStillRecordsItsLevel) {
  auto& worker = CreateNode("Bare").AddComponent<isles::Woodcutter>();
  worker.id = "bare";
  worker.levelValues = {1, 2};

  // Level 1 is inside the list, so SetLevel has a value to apply and must cope with finding
  // neither component on the node. The record does not depend on them.
  worker.SetLevel(1);

  EXPECT_EQ(Prefs::GetInt("SetUpgrade_bare"), 1);
}

// A brick factory with its converter on the same node and its two piles on child nodes. The piles
// are assigned to the factory, but the converter is not: sharing the node is the only link set up
// here.
class FactoryLevelTest : public LevelHooksTest {
 protected:
  FactoryLevelTest() {
    SceneNode& node = CreateNode("BrickFactory");
    converter = &node.AddComponent<isles::ProductConverter>();
    factory = &node.AddComponent<isles::ResourceBuildingBrickFactory>();
    factory->id = "bricks";
    // The two lists differ in length on purpose of range: capacity levels run from 0 to 3, speed
    // levels from 0 to 2.
    factory->capacityValues = {10, 20, 30, 40};
    factory->speedValues = {1.0f, 1.5f, 2.0f};
    factory->stoneSequencer = &CreateNode("StonePile", &node).AddComponent<ProductNodeSequencer>();
    factory->brickSequencer = &CreateNode("BrickPile", &node).AddComponent<ProductNodeSequencer>();
  }

  isles::ProductConverter* converter = nullptr;
  isles::ResourceBuildingBrickFactory* factory = nullptr;
};

TEST_F(FactoryLevelTest, ASpeedLevelSetsTheConverterSpeedAndRecordsUnderSetSpeed) {
  factory->SetSpeed(2);

  EXPECT_EQ(converter->factorySpeed, 2.0f);
  EXPECT_EQ(Prefs::GetInt("SetSpeed_bricks"), 2);
  // Speed and capacity of a factory have separate records, so raising one must not create the
  // other's key.
  EXPECT_FALSE(Prefs::HasKey("SetCapacity_bricks"));
}

TEST_F(FactoryLevelTest, ASpeedLevelPastTheValuesKeepsTheSpeedAndRecordsOnlyAHigherLevel) {
  factory->SetSpeed(1);
  // Overwrites the 1 that SetSpeed(1) has just recorded, to stand for a higher level reached
  // before.
  Prefs::SetInt("SetSpeed_bricks", 7);

  // Level 5 has no speed value, so the 1.5 of level 1 stays. The record stays too, because 5 is
  // below 7.
  factory->SetSpeed(5);
  EXPECT_EQ(converter->factorySpeed, 1.5f);
  EXPECT_EQ(Prefs::GetInt("SetSpeed_bricks"), 7);

  // With 4 on record the same call does raise it, to 5, while the speed is again left alone.
  // Recording therefore depends on the old record and not on whether a value was applied.
  Prefs::SetInt("SetSpeed_bricks", 4);
  factory->SetSpeed(5);
  EXPECT_EQ(converter->factorySpeed, 1.5f);
  EXPECT_EQ(Prefs::GetInt("SetSpeed_bricks"), 5);
}

TEST_F(FactoryLevelTest, ALowerCapacityLevelAppliesToBothPilesButKeepsTheHighestRecord) {
  factory->SetCapacity(3);
  EXPECT_EQ(factory->stoneSequencer->GetCapacity(), 40);
  EXPECT_EQ(factory->brickSequencer->GetCapacity(), 40);

  // The applied capacity follows the latest call, index 1 and so 20, while the record keeps the
  // maximum of 3 and 1. The two may differ after a lower level is set.
  factory->SetCapacity(1);

  EXPECT_EQ(factory->stoneSequencer->GetCapacity(), 20);
  EXPECT_EQ(factory->brickSequencer->GetCapacity(), 20);
  EXPECT_EQ(Prefs::GetInt("SetCapacity_bricks"), 3);
}

TEST_F(LevelHooksTest, APlankFactoryDrivesItsConverterAndBothOfItsPiles) {
  SceneNode& node = CreateNode("PlankFactory");
  auto& converter = node.AddComponent<isles::ProductConverter>();
  auto& factory = node.AddComponent<isles::ResourceBuildingPlankFactory>();
  factory.id = "planks";
  factory.capacityValues = {12, 24};
  factory.speedValues = {1.0f, 3.0f};
  factory.logSequencer = &CreateNode("LogPile", &node).AddComponent<ProductNodeSequencer>();
  factory.plankSequencer = &CreateNode("PlankPile", &node).AddComponent<ProductNodeSequencer>();

  factory.SetSpeed(1);
  factory.SetCapacity(1);

  EXPECT_EQ(converter.factorySpeed, 3.0f);
  EXPECT_EQ(factory.logSequencer->GetCapacity(), 24);
  EXPECT_EQ(factory.plankSequencer->GetCapacity(), 24);
  EXPECT_EQ(Prefs::GetInt("SetSpeed_planks"), 1);
  EXPECT_EQ(Prefs::GetInt("SetCapacity_planks"), 1);
}

// Hides the building's type behind two functions, since each class is reached through its own
// component type and the loop below needs one shape for all.
struct PileBuildingCase {
  const char* name;
  std::function<void(SceneNode&, std::vector<int>)> add;  // adds the building with id "pile"
  std::function<void(SceneNode&, int)> setCapacity;
};

template <class B>
PileBuildingCase PileCase(const char* name) {
  return {name,
          [](SceneNode& n, std::vector<int> values) {
            auto& b = n.AddComponent<B>();
            b.id = "pile";
            b.capacityValues = std::move(values);
          },
          [](SceneNode& n, int level) { n.GetComponent<B>()->SetCapacity(level); }};
}

TEST_F(LevelHooksTest, BuildingsWithOnePileSetItsCapacityAndRecordUnderSetUpgrade) {
  const std::vector<PileBuildingCase> cases = {
      PileCase<isles::ResourceBuildingStoneMiner>("StoneMiner"),
      PileCase<isles::ResourceBuildingWarehouse>("Warehouse"),
      PileCase<isles::ResourceBuildingWoodcutter>("Woodcutter"),
  };
  for (const PileBuildingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three cases use the id "pile" and so the same key. Because a record keeps the highest
    // level, a 2 left by the previous case would otherwise hide a building that records nothing.
    Prefs().DeleteAll();
    SceneNode& node = CreateNode(c.name);
    auto& pile = node.AddComponent<ProductNodeSequencer>();
    c.add(node, {5, 8});

    // Index 1 of {5, 8} gives 8. The next call has no value, so the pile keeps 8 while the record
    // moves on to 2.
    c.setCapacity(node, 1);
    EXPECT_EQ(pile.GetCapacity(), 8);
    c.setCapacity(node, 2);  // past the values
    EXPECT_EQ(pile.GetCapacity(), 8);

    EXPECT_EQ(Prefs::GetInt("SetUpgrade_pile"), 2);
    EXPECT_FALSE(Prefs::HasKey("SetCapacity_pile"));
  }
}

TEST_F(LevelHooksTest, ABuildingAndAWorkerWithTheSameIdShareOneRecord) {
  SceneNode& building = CreateNode("Quarry");
  building.AddComponent<ProductNodeSequencer>();
  auto& quarry = building.AddComponent<isles::ResourceBuildingStoneMiner>();
  quarry.id = "quarry";
  quarry.capacityValues = {5, 10, 15, 20};
  auto& miner = MakeWorker<isles::StoneMiner>("quarry", {0, 1, 2});

  // The building writes 3 under SetUpgrade_quarry, the key the miner also uses. The miner's level
  // 1 is applied to the miner but is too low to change that record.
  quarry.SetCapacity(3);
  miner.SetLevel(1);
  EXPECT_EQ(Prefs::GetInt("SetUpgrade_quarry"), 3);

  // Level 4 lies past the miner's three values, yet it exceeds 3 and so raises the shared record.
  miner.SetLevel(4);
  EXPECT_EQ(Prefs::GetInt("SetUpgrade_quarry"), 4);
}

TEST_F(LevelHooksTest, ANegativeLevelAppliesNothingAndRecordsNothing) {
  auto& miner = MakeWorker<isles::StoneMiner>("neg", {2, 4});
  miner.SetLevel(0);

  // The range check needs a lower bound as well as an upper one. Capacity stays at the 5 of level
  // 0, and -1 does not replace the recorded 0.
  miner.SetLevel(-1);

  EXPECT_EQ(CapacityOf(miner), 5);
  EXPECT_EQ(Prefs::GetInt("SetUpgrade_neg"), 0);
}

TEST_F(LevelHooksTest, EveryLevelOperationIsReachableByNameOnAConfigurableClass) {
  engine::TypeRegistry::Global().Use(&isles::RegisterProductionTypes);
  // Classes and methods are looked up by these strings, so renaming either one in the registration
  // fails here even though everything still compiles.
  const std::vector<std::pair<const char*, const char*>> operations = {
      {"ResourceBuildingBrickFactory", "SetSpeed"},
      {"ResourceBuildingBrickFactory", "SetCapacity"},
      {"ResourceBuildingPlankFactory", "SetSpeed"},
      {"ResourceBuildingPlankFactory", "SetCapacity"},
      {"ResourceBuildingStoneMiner", "SetCapacity"},
      {"ResourceBuildingWarehouse", "SetCapacity"},
      {"ResourceBuildingWoodcutter", "SetCapacity"},
      {"BrickFactoryWorker", "SetLevel"},
      {"PlankFactoryWorker", "SetLevel"},
      {"WarehouseWorker", "SetLevel"},
      {"StoneMiner", "SetLevel"},
      {"Woodcutter", "SetLevel"},
  };
  for (const auto& [className, method] : operations) {
    SCOPED_TRACE(std::string(className) + "." + method);
    const engine::ClassInfo* info = engine::TypeRegistry::Global().FindClass(className);
    // An ASSERT leaves the whole test, which prevents the null access below but also means that
    // later rows are not checked after a missing class.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HasConfigurableMark());
    EXPECT_TRUE(info->CanCreate());
    const engine::MethodInfo* operation = info->FindMethod(method);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->IsPublic());
    EXPECT_TRUE(operation->TakesInt());
  }
}

TEST_F(LevelHooksTest, ALevelCalledByNameReachesTheWorker) {
  engine::TypeRegistry::Global().Use(&isles::RegisterProductionTypes);
  auto& cutter = MakeWorker<isles::Woodcutter>("cutters", {0, 5});
  const engine::MethodInfo* setLevel =
      engine::TypeRegistry::Global().FindClass("Woodcutter")->FindMethod("SetLevel");
  ASSERT_NE(setLevel, nullptr);

  // Invoke receives the worker and the level as a direct call would. Level 1 picks the value 5,
  // giving capacity 8 and, for this class, speed 4.5; the value 4 gave 4.2 in the table above.
  EXPECT_TRUE(setLevel->Invoke(cutter, 1));

  EXPECT_EQ(CapacityOf(cutter), 8);
  EXPECT_NEAR(SpeedOf(cutter), 4.5f, 1e-5f);
}

}  // namespace
