// What a transfer point finds when it is created, and how it tells its shop's actor managers it is full.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/ImageElement.h"
#include "framework/construction/ShopBase.h"
#include "tests/framework/core/TransferTestScene.h"
#include "tests/kit/SceneJson.h"

namespace transfertest {
namespace {

using engine::SceneNode;

class TransferPointSetupTest : public TransferTest {
 protected:
  // Makes a manager that deals in the given kinds, under the shop unless another parent is named.
  // Managers have to exist before the point is made, because the point looks for them when it is
  // created.
  RecordingManager& MakeManager(const char* name, std::initializer_list<isles::ProductDefinition*> kinds,
                                SceneNode* parent = nullptr) {
    auto& manager = CreateNode(name, parent != nullptr ? parent : &shop).AddComponent<RecordingManager>();
    for (auto* kind : kinds) manager.productDefinitions.emplace_back(kind);
    return manager;
  }
  // True when the job is in the pool exactly once, so a duplicate entry fails just as a missing
  // one does.
  static bool InPool(const isles::ActorManagerBase& manager, const isles::ActorSupplyJobBase* job) {
    return std::count(manager.supplyJobsPool.begin(), manager.supplyJobsPool.end(), job) == 1;
  }
};

TEST_F(TransferPointSetupTest, ItFindsItsContainerJobsAndLabelAndShowsItsFirstKind) {
  auto& point = MakePoint({.definitions = {&plank, &log}, .ownCapacity = 4, .demand = true, .supply = true});

  EXPECT_EQ(point.container.Get(), point.GetNode().GetComponent<isles::ProductContainerBase>());
  EXPECT_TRUE(point.demandJob);
  EXPECT_TRUE(point.supplyJob);
  ASSERT_TRUE(point.productProgressCanvas);
  // The icon comes from the first entry in definitions, so plank wins over log.
  EXPECT_EQ(LabelOf(point).productImage->sprite, "PlankIcon");
}

TEST_F(TransferPointSetupTest, ItKeepsTheManagersOfItsShopThatDealInOneOfItsKindsAndJoinsTheirSupplyPools) {
  SceneNode& wing = CreateNode("Wing", &shop);
  // Placed one level below the shop to show that the search goes deeper than direct children.
  // Sharing one kind with the point is enough: both deal in log, although stone and plank do not
  // match.
  RecordingManager& logs = MakeManager("Logs", {&stone, &log}, &wing);
  RecordingManager& stones = MakeManager("Stones", {&stone});
  SceneNode& otherShop = CreateNode("OtherShop");
  // With a shop of its own above it, this manager is passed over although its kind would match.
  otherShop.AddComponent<isles::ShopBase>();
  RecordingManager& elsewhere = MakeManager("Elsewhere", {&log}, &otherShop);

  auto& point = MakePoint({.definitions = {&plank, &log}, .ownCapacity = 4, .supply = true});

  ASSERT_EQ(point.actorManagers.size(), 1u);
  EXPECT_EQ(point.actorManagers[0].Get(), &logs);
  EXPECT_TRUE(InPool(logs, point.supplyJob.Get()));
  EXPECT_TRUE(stones.supplyJobsPool.empty());
  EXPECT_TRUE(elsewhere.supplyJobsPool.empty());
}

TEST_F(TransferPointSetupTest, ASupplyJobAlreadyInAPoolIsNotAddedTwice) {
  RecordingManager& logs = MakeManager("Logs", {&log});
  SceneNode& node = CreateNode("Point", &shop);
  // Keeps the point from being set up while its parts are still being added. The job must be in
  // the pool and the kinds filled in before the point looks for managers, which happens on
  // activation below.
  node.SetActive(false);
  auto& job = node.AddComponent<SupplyJob>();
  logs.supplyJobsPool.emplace_back(&job);
  node.AddComponent<isles::ProductAllocater>().definitions.emplace_back(&log);

  node.SetActive(true);

  // The pool held the job before the point joined it, so a second entry would make the count 2 and
  // fail here.
  EXPECT_TRUE(InPool(logs, &job));
}

TEST_F(TransferPointSetupTest, APointOutsideAnyShopSaysSoAndWorksWithoutManagers) {
  // A root node with no shop above it. The point logs its own name and keeps an empty list of
  // managers, but still takes the player's log.
  SceneNode& field = CreateNode("Field");
  auto& point = MakePoint({.definitions = {&log}, .demand = true}, "Stray", &field);
  SceneNode& player = MakeInteractor("Player", 5, {&log});

  EXPECT_TRUE(Log().Has("Stray"));
  EXPECT_TRUE(point.actorManagers.empty());
  point.Activate(player);
  StepSeconds(0.35);
  EXPECT_EQ(ContainerOf(player).productCount(), 0);
}

TEST_F(TransferPointSetupTest, ManagersAreToldToDropTheDropOffPointOnceItsContainerIsFull) {
  RecordingManager& logs = MakeManager("Logs", {&log});
  RecordingManager& stones = MakeManager("Stones", {&stone});
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 2, .demand = true});
  // The drop-off job is put into the pool by hand so that its removal can be seen below.
  logs.demandJobsPool.emplace_back(point.demandJob);
  SceneNode& player = MakeInteractor("Player", 5, {&log, &log, &log});
  point.Activate(player);

  // Long enough for the first log to arrive but not the second, so the container holds 1 of 2.
  StepSeconds(0.35);
  EXPECT_TRUE(logs.removed.empty()) << "still room after the first log";

  // By 0.95 s in total the second log has filled the container. The third stays with the player,
  // and the managers are told once, not again while the point stays full.
  StepSeconds(0.6);
  ASSERT_EQ(logs.removed.size(), 1u);
  EXPECT_EQ(logs.removed[0], &point.GetNode());
  EXPECT_TRUE(logs.demandJobsPool.empty());
  // This manager deals in stone alone, so it is not among the point's managers and hears nothing.
  EXPECT_TRUE(stones.removed.empty());
  EXPECT_EQ(Count(ContainerOf(player), log), 1);
}

TEST_F(TransferPointSetupTest, APointAndItsLabelAreReadFromSceneData) {
  // Provided before the scene is built, because the point refers to the kind by its resource name.
  testkit::ProvideResourceJson("Brick", R"({"type": "ProductDefinition", "fields": {"icon": "BrickIcon"}})");
  // The label names its images by node path and component type. The point itself has no reference
  // to the label in the data; it finds the one below its node during setup.
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"name": "Kiln", "components": [
      {"type": "SimpleProductContainerSequencer", "fields": {"capactiy": 4}},
      {"type": "ProductContainerBase"},
      {"type": "ProductAllocater", "fields": {"definitions": ["Brick"], "demandDuration": 0.5,
                                              "supplyDuration": 0.25, "interactDuration": 0.1}}],
      "children": [{"name": "Label", "components": [{"type": "ProductProgressCanvas", "fields": {
          "productImage": {"node": "Kiln/Label/Icon", "component": "ImageElement"},
          "progressImage": {"node": "Kiln/Label/Ring", "component": "ImageElement"}}}],
        "children": [{"name": "Icon", "components": [{"type": "ImageElement"}]},
                     {"name": "Ring", "active": false, "components": [{"type": "ImageElement"}]}]}]}]})"),
            "");

  auto* point = World().FindByPath("Kiln")->GetComponent<isles::ProductAllocater>();
  ASSERT_NE(point, nullptr);
  ASSERT_EQ(point->definitions.size(), 1u);
  EXPECT_EQ(point->definitions[0]->GetName(), "Brick");
  EXPECT_FLOAT_EQ(point->demandDuration, 0.5f);
  EXPECT_FLOAT_EQ(point->supplyDuration, 0.25f);
  EXPECT_FLOAT_EQ(point->interactDuration, 0.1f);
  EXPECT_TRUE(point->container);
  ASSERT_TRUE(point->productProgressCanvas);
  // The icon proves the order of setup: the kinds were read from the data before the point passed
  // the first one to its label.
  EXPECT_EQ(point->productProgressCanvas->productImage->sprite, "BrickIcon");
}

}  // namespace
}  // namespace transfertest
