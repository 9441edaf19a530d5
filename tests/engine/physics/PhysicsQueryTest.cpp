/*
 * Checks sphere overlaps and raycasts against small scenes built inside each test. The overlap
 * tests place capsule triggers with Resource and boxes with Box, then go through Around, which
 * runs the query and returns sorted node names, so expectations do not depend on the order in
 * which colliders are found. The raycast tests call the engine directly and inspect the hit. Only
 * one test steps the physics, so elsewhere a query has to see freshly added colliders without any
 * step before it.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::LayerBit;
using engine::LayerMask;
using engine::Vec3;
using physicstest::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

constexpr int kTrees = 8;
constexpr int kRocks = 9;

class PhysicsQueryTest : public PhysicsScene {
 protected:
  // The capsule's height includes its caps, so its core segment reaches 1.5 - 0.4 = 1.1 above and
  // below the position. A sphere finds the volume when its centre is within its own radius plus
  // 0.4 of that segment.
  engine::SceneNode& Resource(std::string name, const Vec3& position, int layer) {
    engine::SceneNode& n = CreateNode(std::move(name));
    n.SetPosition(position);
    n.SetLayer(layer);
    auto& capsule = n.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(3.0f);
    capsule.SetTrigger(true);
    return n;
  }
  std::vector<std::string> Names(const std::vector<engine::Collider*>& found) {
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->GetNode().GetName());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Around(const Vec3& centre, float radius, LayerMask mask,
                                  engine::TriggerQuery triggers = engine::TriggerQuery::Include) {
    std::vector<engine::Collider*> found;
    const std::size_t count = engine::Physics::OverlapSphere(centre, radius, mask, found, triggers);
    EXPECT_EQ(count, found.size());
    return Names(found);
  }
};

struct MaskCase {
  const char* name;
  LayerMask mask;
  std::vector<std::string> found;
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// MaskCase; failures then show the case name instead of raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class OverlapMaskTest : public PhysicsQueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(OverlapMaskTest, OverlapSphereFindsTriggerVolumesOnTheLayersOfTheMask) {
  Resource("tree", Vec3(1.2f, 0, 0), kTrees);
  Resource("far tree", Vec3(2.5f, 0, 0), kTrees);       // 0.6 beyond reach
  // The lower end of its core is at (0, 0.9, 1), about 1.35 from the centre and within the reach
  // of 1.5 + 0.4 = 1.9.
  Resource("tree above", Vec3(0, 2.0f, 1.0f), kTrees);  // its lower cap reaches into the sphere
  Resource("rock", Vec3(0, 0, -1.5f), kRocks);
  // The near face at x = -1 is well inside the sphere, so only the mask can keep the wall out of
  // the result.
  Box("wall", Vec3(-1.5f, 0, 0), Vec3(1), false);
  EXPECT_THAT(Around(Vec3(0), 1.5f, GetParam().mask), UnorderedElementsAreArray(GetParam().found));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, OverlapMaskTest,
    ::testing::Values(MaskCase{"Trees", LayerBit(kTrees), {"tree", "tree above"}},
                      MaskCase{"TreesAndRocks", LayerBit(kTrees) | LayerBit(kRocks), {"rock", "tree", "tree above"}},
                      MaskCase{"Everything", engine::kAllLayers, {"rock", "tree", "tree above", "wall"}},
                      MaskCase{"Nothing", 0u, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, OverlapSphereCanLeaveTriggersOut) {
  Resource("tree", Vec3(1, 0, 0), kTrees);
  Box("wall", Vec3(-1, 0, 0), Vec3(1), false);
  EXPECT_THAT(Around(Vec3(0), 1.5f, engine::kAllLayers, engine::TriggerQuery::Ignore), ElementsAre("wall"));
}

TEST_F(PhysicsQueryTest, QueriesSeeVolumesWhereTheyAreNowEvenBetweenSteps) {
  auto& tree = Resource("tree", Vec3(10, 0, 0), kTrees);
  Resource("stump", Vec3(0, 0, 20), kTrees);
  StepPhysicsSteps(1);
  // No step follows this move, so a query working from the position of the last step, x = 10,
  // would miss the tree.
  tree.SetPosition(Vec3(1, 0, 0));
  EXPECT_THAT(Around(Vec3(0), 1.5f, engine::kAllLayers), ElementsAre("tree"));
  tree.GetComponent<engine::Collider>()->SetEnabled(false);
  EXPECT_THAT(Around(Vec3(0), 1.5f, engine::kAllLayers), IsEmpty());
  auto& sapling = Resource("sapling", Vec3(0.5f, 0, 0), kTrees);
  EXPECT_THAT(Around(Vec3(0), 1.5f, engine::kAllLayers), ElementsAre("sapling"));
  // The node stays at x = 0.5 and only the shape moves, to x = 5.5, which puts its surface at 5.1
  // and out of reach.
  sapling.GetComponent<engine::CapsuleCollider>()->SetCenter(Vec3(5, 0, 0));
  EXPECT_THAT(Around(Vec3(0), 1.5f, engine::kAllLayers), IsEmpty());
}

TEST_F(PhysicsQueryTest, ARaycastHitsTheNearestVolumeItMeets) {
  Box("near wall", Vec3(5, 0, 0), Vec3(1, 4, 4), false);
  Box("far wall", Vec3(9, 0, 0), Vec3(1, 4, 4), false);
  // The direction has length 2 on purpose: the distance must come back as 4.5 world units, not as
  // 2.25 multiples of the direction.
  auto hit = engine::Physics::Raycast(Vec3(0), Vec3(2, 0, 0), 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetNode().GetName(), "near wall");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(engine::Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 4.0f).has_value()) << "out of reach";
  EXPECT_FALSE(engine::Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f).has_value()) << "nothing that way";
}

TEST_F(PhysicsQueryTest, ARaycastSkipsMaskedLayersIgnoredTriggersAndVolumesItStartsIn) {
  auto& masked = Box("masked", Vec3(3, 0, 0), Vec3(1), false);
  masked.SetLayer(4);
  Box("trigger", Vec3(5, 0, 0), Vec3(1), true);
  Box("around", Vec3(0), Vec3(1), false);
  Box("target", Vec3(7, 0, 0), Vec3(1), false);
  // Three boxes are in the way, each passed over for its own reason: the layer mask, the trigger
  // setting, and the origin lying inside the box.
  auto hit = engine::Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100.0f, ~LayerBit(4), engine::TriggerQuery::Ignore);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetNode().GetName(), "target");
}

TEST_F(PhysicsQueryTest, ARaycastCrossesLongStretchesOfEmptySpace) {
  Box("start", Vec3(-500, 0, 0), Vec3(1), false);
  Box("end", Vec3(500, 300, 0), Vec3(4), false);
  // The ray starts past the first box and aims at the centre of the second, about 1039 units away.
  auto hit = engine::Physics::Raycast(Vec3(-495, 0, 0), Vec3(995, 300, 0), 10'000.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetNode().GetName(), "end");
}

}  // namespace
