// A factory whose piles are stored: what is on the machine when the game closes comes back after a restart.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/GameTypes.h"
#include "game/production/ProductConverter.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using isles::ProductContainerBase;

// The preferences outlive a restart of the world while nodes and components don't, so whatever
// reappears after Relaunch was read back from storage. The three pointers refer to the current
// world.
class ConverterRestartTest : public testkit::WorldFixture {
 protected:
  ConverterRestartTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    BuildFactory();
  }

  // Loads the real definition from content; a missing one throws, because a reference can't be
  // null.
  static isles::ProductDefinition& Kind(const char* name) {
    isles::ProductDefinition* kind = engine::Resources::Load<isles::ProductDefinition>(name).Get();
    if (kind == nullptr) throw std::runtime_error(std::string("no product definition ") + name + " in content/");
    return *kind;
  }

  ProductContainerBase& MakePile(const char* name, SceneNode& shop, const char* kind) {
    SceneNode& node = CreateNode(name, &shop);
    node.AddComponent<isles::ProductNodeSequencer>().capacity = 10;
    auto& pile = node.AddComponent<ProductContainerBase>();
    // Turns storage on for the pile. It has to be set before the first frame, and BuildFactory
    // repeats it after each restart.
    pile.isPermanent = true;
    node.AddComponent<isles::ProductAllocater>().definitions = {&Kind(kind)};
    return pile;
  }

  // The same factory in every world, as the scene would build it at each launch.
  void BuildFactory() {
    SceneNode& shop = CreateNode("PlankFactory");
    shop.AddComponent<isles::ShopBase>();
    SceneNode& machine = CreateNode("Machine", &shop);
    input = &MakePile("LogPile", shop, "Log");
    output = &MakePile("PlankPile", shop, "Plank");
    converter = &machine.AddComponent<isles::ProductConverter>();
    converter->conversionDuration = 2.0f;
    converter->conveyorGetPackageDelay = 0.5f;
    converter->containerIn = input;
    converter->containerOut = output;
  }

  // Both steps belong together: after the restart the old pointers lead into a world that is gone,
  // until BuildFactory assigns new ones.
  void Relaunch() {
    RestartWorld();
    BuildFactory();
  }

  void AddLogs(int logs) {
    // A log is created under the pile and then handed to it; the null interactor means that nobody
    // delivered it.
    for (int i = 0; i < logs; ++i) input->Pull(*Kind("Log").Generate(&input->GetNode()), nullptr);
  }

  // The record of a product on the machine, beside the input pile's own list.
  std::string OnMachineKey() { return input->storageKey() + "_converting"; }

  ProductContainerBase* input = nullptr;
  ProductContainerBase* output = nullptr;
  isles::ProductConverter* converter = nullptr;
};

TEST_F(ConverterRestartTest, ALogOnTheMachineWhenTheGameClosesIsStillConvertedAfterTheRestart) {
  StepFrame();
  AddLogs(2);
  StepSeconds(0.5 + 0.3);  // the first log is on the machine, no longer on the pile, not yet a plank
  // At 0.8 s the wait of 0.5 s and the short move are over, but the 2 s conversion isn't. The log
  // is thus in neither pile, and only the record can bring it back.
  ASSERT_EQ(converter->conveyorBusyCount, 1);
  ASSERT_EQ(input->productCount(), 1);
  ASSERT_EQ(output->productCount(), 0);
  EXPECT_EQ(Prefs().GetInt(OnMachineKey()), 1);

  Relaunch();
  // Ten seconds leave ample room for the restored log and the one still on the pile, at under
  // three seconds each.
  StepSeconds(10.0);

  EXPECT_EQ(output->productCount(), 2) << "both logs became planks";
  EXPECT_EQ(input->productCount(), 0);
  EXPECT_FALSE(Prefs().HasKey(OnMachineKey())) << "a finished conversion leaves no record";

  Relaunch();
  // Long enough for one more full conversion, so a leftover record would show up as a third plank.
  StepSeconds(3.0);
  EXPECT_EQ(output->productCount(), 2) << "nothing is converted twice";
  EXPECT_EQ(input->productCount(), 0);
}

TEST_F(ConverterRestartTest, PilesThatAreNotStoredKeepNoRecordOfTheMachine) {
  // Changed before the first frame, and on the input pile alone: the output pile stays stored, yet
  // no record may appear.
  input->isPermanent = false;
  StepFrame();
  AddLogs(1);
  StepSeconds(0.5 + 0.3);
  // Without a log on the machine the missing key would prove nothing.
  ASSERT_EQ(converter->conveyorBusyCount, 1);
  EXPECT_FALSE(Prefs().HasKey(OnMachineKey()));
}

}  // namespace
