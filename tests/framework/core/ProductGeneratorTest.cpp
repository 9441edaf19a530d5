/*
 * Checks that a generator makes one product in its first frame and another every five seconds
 * until its sequencer's capacity is reached, and that it replaces losses in the same rhythm. Each
 * test steps the world's time around these moments and counts what the generator holds.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/core/ProductGenerator.h"
#include "tests/framework/core/ProductTestScene.h"

namespace {

using isles::ProductGenerator;

class ProductGeneratorTest : public coretest::ProductTest {
 protected:
  ProductGenerator& MakeGenerator(int capacity) {
    engine::SceneNode& node = CreateNode("Generator");
    // Inactive while capacity and kind are set, because activation starts the generator and it
    // needs both.
    node.SetActive(false);
    node.AddComponent<coretest::FixedCapacitySequencer>().capacity = capacity;
    auto& generator = node.AddComponent<ProductGenerator>();
    generator.definition = &Kind("Stone");
    node.SetActive(true);
    return generator;
  }
};

TEST_F(ProductGeneratorTest, FillsUpToItsCapacityOneProductEveryFiveSecondsStartingAtOnce) {
  ProductGenerator& generator = MakeGenerator(3);
  StepFrame();
  EXPECT_EQ(generator.productCount(), 1);
  // 4.9 s is just short of the second product and 5.1 s just past it; the third follows by 10.1 s.
  // The last 10 s would be time for two more, which a full generator must not make.
  StepSeconds(4.9);
  EXPECT_EQ(generator.productCount(), 1);
  StepSeconds(0.2);
  EXPECT_EQ(generator.productCount(), 2);
  StepSeconds(5.0);
  EXPECT_EQ(generator.productCount(), 3);
  StepSeconds(10.0);
  EXPECT_EQ(generator.productCount(), 3);
  EXPECT_EQ(Names(generator), (std::vector<std::string>(3, "Stone")));
}

TEST_F(ProductGeneratorTest, AProductTakenAwayIsReplacedWithinFiveSeconds) {
  ProductGenerator& generator = MakeGenerator(3);
  StepSeconds(10.1);
  ASSERT_EQ(generator.productCount(), 3);
  isles::ProductItem* taken = generator.UseProduct(2, nullptr);
  World().Destroy(taken->GetNode());
  EXPECT_EQ(generator.productCount(), 2);
  // Production keeps its own rhythm, so the wait is five seconds at most, wherever in the interval
  // the product was taken.
  StepSeconds(5.0);
  EXPECT_EQ(generator.productCount(), 3);
}

TEST_F(ProductGeneratorTest, AProductDestroyedInPlaceIsReplacedToo) {
  ProductGenerator& generator = MakeGenerator(2);
  StepSeconds(5.1);
  ASSERT_EQ(generator.productCount(), 2);
  World().Destroy(generator.products[0]->GetNode());
  StepSeconds(5.0);
  EXPECT_EQ(generator.productCount(), 2);
  // A count of 2 could include the dead entry, so each entry is checked for being alive.
  for (auto& item : generator.products) EXPECT_TRUE(item);
}

TEST_F(ProductGeneratorTest, AGeneratorNeverLoadsSavedContents) {
  // Saved under the node's own name; if it were loaded, three Logs would show instead of one
  // Stone.
  Prefs().SetString("Generator", R"({"productItems":["Log","Log","Log"]})");
  ProductGenerator& generator = MakeGenerator(3);
  generator.isPermanent = true;
  StepFrame();
  EXPECT_EQ(Names(generator), (std::vector<std::string>{"Stone"}));
}

}  // namespace
