/*
 * Checks how product containers keep their contents in the prefs. A permanent container writes its
 * product kinds as a JSON list under its key when the stack changes, and reads them back in the
 * first frame after its creation or on a direct Load, which appends. The tests therefore write the
 * store before that frame, or fill the container and then read the store. Container classes differ
 * in what emptying does to the nodes, the reorder count, the capacity label and the stored text,
 * and the later tests pin down those differences class by class.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerRig.h"
#include "tests/framework/core/ProductTestScene.h"

namespace {

using engine::SceneNode;
using isles::ProductContainer;
using isles::ProductContainerBase;
using isles::ProductContainerRig;
using Kinds = std::vector<std::string>;

constexpr const char* kNotFound =
    "ProductDefinition not found: You need to put all productDefinitions into Resources folder root";

class ContainerPersistenceTest : public coretest::ProductTest {};

TEST_F(ContainerPersistenceTest, EveryChangeStoresTheKindsBottomFirstAsCompactJson) {
  ProductContainerBase& container = MakeContainer("Stock", 8, nullptr, true);
  Fill(container, {"Log", "Log", "Plank"});
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":["Log","Log","Plank"]})");

  // Using a product by kind takes one log, not both: Log, Log, Plank becomes Log, Plank.
  container.UseProduct(&Kind("Log"), nullptr);
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":["Log","Plank"]})");
  container.UseProduct(0, nullptr);
  container.UseProduct(0, nullptr);
  // An emptied container stores an empty list and does not delete its key.
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":[]})");
}

TEST_F(ContainerPersistenceTest, ARestartRebuildsTheStackInOrderAndSkipsKindsWithoutAnAsset) {
  // Wood has no asset. It is skipped with one warning while the kinds around it keep their order,
  // and the spaces show that the reader does not depend on the compact form.
  Prefs().SetString("Stock", R"({ "productItems" : [ "Log", "Wood", "Log", "Plank" ] })");
  ProductContainerBase& container = MakeContainer("Stock", 8, nullptr, true);
  StepFrame();  // loads when it starts

  EXPECT_EQ(Names(container), (Kinds{"Log", "Log", "Plank"}));
  EXPECT_EQ(Log().Count(kNotFound), 1);
  for (auto& item : container.products) EXPECT_EQ(item->GetNode().GetParent(), &container.GetNode());
  // Loading also rewrites the store, so the skipped kind and the spaces are gone from it.
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":["Log","Log","Plank"]})");

  // After the restart the first container is gone with its world; its reference must not be used
  // any more.
  RestartWorld();
  ProductContainerBase& again = MakeContainer("Stock", 8, nullptr, true);
  StepFrame();
  EXPECT_EQ(Names(again), (Kinds{"Log", "Log", "Plank"}));
}

TEST_F(ContainerPersistenceTest, LoadingAppendsToWhatTheContainerHolds) {
  ProductContainerBase& container = MakeContainer("Stock", 8, nullptr, true);
  Fill(container, {"Brick"});
  // Written after Fill, because filling a permanent container saves and would overwrite this text
  // with Brick.
  Prefs().SetString("Stock", R"({"productItems":["Stone"]})");
  container.Load();
  EXPECT_EQ(Names(container), (Kinds{"Brick", "Stone"}));
}

TEST_F(ContainerPersistenceTest, ANonPermanentContainerNeverTouchesTheStore) {
  Prefs().SetString("Loose", R"({"productItems":["Log"]})");
  // MakeContainer leaves the container non-permanent by default. Loose has a stored list under its
  // own name, so both an unwanted load and an unwanted save would show.
  ProductContainerBase& loose = MakeContainer("Loose");
  ProductContainerBase& other = MakeContainer("Other");
  StepFrame();
  EXPECT_EQ(loose.productCount(), 0);

  Fill(loose, {"Plank"});
  Fill(other, {"Plank"});
  loose.DestroyAllProducts();
  EXPECT_EQ(Prefs().GetString("Loose", ""), R"({"productItems":["Log"]})");
  EXPECT_FALSE(Prefs().HasKey("Other"));
}

TEST_F(ContainerPersistenceTest, AStoredNameWithAFolderIsNotADefinitionAtTheRoot) {
  // Only plain names count as definitions. The two entries with a path fail and warn, even though
  // they end in the name of an existing kind, and the last entry still loads.
  Prefs().SetString("Stock", R"({"productItems":["templates/products/Log","../content/Log","Log"]})");
  ProductContainerBase& container = MakeContainer("Stock", 8, nullptr, true);
  StepFrame();
  EXPECT_EQ(Names(container), (Kinds{"Log"}));
  EXPECT_EQ(Log().Count(kNotFound), 2);
}

class BadStoredTextTest : public coretest::ProductTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadStoredTextTest, LoadsNothingWarnsWithTheKeyAndLeavesTheTextUntilTheNextSave) {
  const std::string text = GetParam();
  Prefs().SetString("Island2_Stock", text);
  ProductContainerBase& container = MakeContainer("Stock", 8, nullptr, true);
  // The key is changed before the first frame, so that the load at the start already uses it and
  // the warning names it.
  container.SetStorageKey("Island2_Stock");
  StepFrames(2);

  EXPECT_EQ(container.productCount(), 0);
  // Two frames have run but there is one warning: the failed load is not repeated.
  EXPECT_EQ(Log().Count("\"Island2_Stock\""), 1);
  // The fallback "?" tells a missing key from a stored empty text, which is the first row of the
  // table.
  EXPECT_EQ(Prefs().GetString("Island2_Stock", "?"), text);

  Fill(container, {"Log"});
  EXPECT_EQ(Prefs().GetString("Island2_Stock", ""), R"({"productItems":["Log"]})");
}

// A list with one entry that is not a string is rejected as a whole, so the valid Log beside a
// null is not loaded either. An unknown name, by contrast, costs just its own entry.
INSTANTIATE_TEST_SUITE_P(Table, BadStoredTextTest,
                         ::testing::Values("", "not json", R"({"productItems":["Log")", R"(["Log","Plank"])",
                                           R"("Log")", "{}", R"({"items":["Log"]})", R"({"productItems":"Log"})",
                                           R"({"productItems":{"0":"Log"}})", R"({"productItems":null})",
                                           R"({"productItems":[1,2]})", R"({"productItems":["Log",null]})",
                                           R"({"productItems":["Log",["Plank"]]})"));

// What emptying the stack leaves in the store, by class.
class EmptyingTest : public coretest::ProductTest {
 protected:
  template <class T>
  T& Make() {
    T& container = MakeContainer<T>("Stock", 8, nullptr, true);
    Fill(container, {"Log", "Plank"});
    nodes.clear();
    // The container lets go of its products when emptied, so the test keeps its own references to
    // the nodes to see how long they live.
    for (auto& item : container.products) nodes.emplace_back(&item->GetNode());
    // Filling may reorder too, so the count is taken after it, and the tests compare against this
    // baseline.
    reordersBefore = coretest::ProductTest::SequencerOf(container).reorders;
    return container;
  }
  int Alive() const {
    int alive = 0;
    // A reference turns false once its node has been destroyed.
    for (auto& n : nodes) alive += n ? 1 : 0;
    return alive;
  }
  std::vector<engine::Ref<SceneNode>> nodes;
  int reordersBefore = 0;
};

TEST_F(EmptyingTest, TheBaseContainerRemovesItsProductsAtTheEndOfTheFrameAndStoresAnEmptyList) {
  auto& container = Make<ProductContainerBase>();
  // Attached after Make has filled the stack, so the single recorded text comes from the emptying.
  auto& label = CreateNode("Label", &container.GetNode()).AddComponent<coretest::RecordingLabel>();
  container.productCapacityCanvas = &label;

  container.DestroyAllProducts();

  EXPECT_EQ(container.productCount(), 0);
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":[]})");
  EXPECT_EQ(SequencerOf(container).reorders, reordersBefore + 1);
  ASSERT_EQ(label.texts.size(), 1u);
  EXPECT_EQ(label.texts[0].products, 0);
  StepFrame();
  EXPECT_EQ(Alive(), 0);
}

TEST_F(EmptyingTest, AProductContainerShrinksItsProductsAwayAndKeepsTheStoredContents) {
  auto& container = Make<ProductContainer>();
  auto& label = CreateNode("Label", &container.GetNode()).AddComponent<coretest::RecordingLabel>();
  container.productCapacityCanvas = &label;

  container.DestroyAllProducts();

  EXPECT_EQ(container.productCount(), 0);
  EXPECT_EQ(SequencerOf(container).reorders, reordersBefore + 1);
  // Unlike the base class, this one updates neither the label nor the store: both products remain
  // stored, so a later load would bring them back.
  EXPECT_TRUE(label.texts.empty());
  // At 0.15 s the products are partway through shrinking, with a scale between 0 and 1; at 0.35 s
  // they are gone.
  StepSeconds(0.15);
  ASSERT_EQ(Alive(), 2);
  EXPECT_LT(nodes[0]->GetLocalScale().x, 1.0f);
  EXPECT_GT(nodes[0]->GetLocalScale().x, 0.0f);
  StepSeconds(0.2);
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":["Log","Plank"]})");
}

TEST_F(EmptyingTest, TheRigShrinksItsProductsAwayAndStoresAnEmptyList) {
  auto& rig = Make<ProductContainerRig>();
  rig.DestroyAllProducts();
  EXPECT_EQ(rig.productCount(), 0);
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":[]})");
  StepSeconds(0.15);
  EXPECT_EQ(Alive(), 2);
  StepSeconds(0.2);
  EXPECT_EQ(Alive(), 0);
}

TEST_F(EmptyingTest, TheRigsImmediateEmptyingDestroysNowWithoutReorderOrSave) {
  auto& rig = Make<ProductContainerRig>();
  rig.DestroyAllProductsImmediate();
  EXPECT_EQ(rig.productCount(), 0);
  // No frame has run since the call, so the nodes were destroyed within it and not at the end of a
  // frame.
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(SequencerOf(rig).reorders, reordersBefore);
  EXPECT_EQ(Prefs().GetString("Stock", ""), R"({"productItems":["Log","Plank"]})");
}

TEST_F(ContainerPersistenceTest, TheRigHangsItsProductsUnderItsAnchorAndRebuildsThemOnANewSkin) {
  Prefs().SetString("Player", R"({"productItems":["Log","Stone"]})");
  SceneNode& playerNode = CreateNode("Player");
  SceneNode& oldSkin = CreateNode("OldSkinAnchor", &playerNode);
  // Deactivated while the rig is set up, so that isPermanent and the anchor are in place before
  // the component starts up.
  playerNode.SetActive(false);
  playerNode.AddComponent<coretest::FixedCapacitySequencer>();
  auto& rig = playerNode.AddComponent<ProductContainerRig>();
  rig.isPermanent = true;
  rig.productParent = &oldSkin;
  playerNode.SetActive(true);
  EXPECT_FALSE(rig.dataLoaded);
  StepFrame();

  ASSERT_TRUE(rig.dataLoaded);
  ASSERT_EQ(Names(rig), (Kinds{"Log", "Stone"}));
  EXPECT_EQ(rig.products[0]->GetNode().GetParent(), &oldSkin);

  SceneNode& newSkin = CreateNode("NewSkinAnchor", &playerNode);
  // Changing the skin relies on the immediate variant leaving the store untouched: the Load below
  // rebuilds the stack from it. DestroyAllProducts would store an empty list, and nothing would
  // come back.
  rig.DestroyAllProductsImmediate();
  // The anchor has to change before Load, since products are hung under the anchor set when they
  // are created.
  rig.productParent = &newSkin;
  rig.Load();
  EXPECT_EQ(Names(rig), (Kinds{"Log", "Stone"}));
  EXPECT_EQ(oldSkin.GetChildCount(), 0u);
  EXPECT_EQ(rig.products[1]->GetNode().GetParent(), &newSkin);
}

}  // namespace
