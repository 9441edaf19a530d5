// A building that rises where the player stands pushes the player out of its walls rather than swallowing
// it: built live (after its appear animation, when its volumes come on) or rebuilt at load.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "framework/construction/Building.h"
#include "tests/game/construction/BuildingTestScene.h"

namespace {

using engine::SceneNode;
using engine::Vec3;
using isles::Building;

class BuildingFootprintTest : public buildingtest::BuildingScene, public ::testing::WithParamInterface<bool> {
 protected:
  BuildingFootprintTest() {
    // The player as the game makes it: an upright capsule on a dynamic body, standing inside the site.
    player = &CreateNode("Player");
    player->SetTag("Player");
    player->SetPosition(Vec3(0.8f, 0.0f, 0.4f));
    player->AddComponent<engine::PhysicsBody>();
    auto& capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter(Vec3(0, 0.9f, 0));
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    StepPhysicsSteps(1);  // it stands there before the building rises

    building = &MakeBuilding<Building>("Mill(Clone)");
    building->appearDuration = 0.5f;
    SceneNode& walls = CreateNode("Walls", &building->GetNode());
    walls.SetLocalPosition(Vec3(0, 1, 0));
    walls.SetLocalScale(Vec3(4.4f, 1.9f, 2.0f));
    wallVolume = &walls.AddComponent<engine::BoxCollider>();
    // The pile in front, which the player must still be able to stand in.
    auto& pile = CreateNode("Input", &building->GetNode()).AddComponent<engine::BoxCollider>();
    pile.GetNode().SetLocalPosition(Vec3(0, 0.5f, 2.2f));
    pile.SetSize(Vec3(2.2f, 1, 2.2f));
    pile.SetTrigger(true);
  }

  bool InsideTheWalls() {
    World().GetSystem<engine::PhysicsWorld>().SyncTransforms();
    return engine::ShapesOverlap(player->GetComponent<engine::Collider>()->GetWorldShape(),
                                 wallVolume->GetWorldShape());
  }

  SceneNode* player = nullptr;
  Building* building = nullptr;
  engine::BoxCollider* wallVolume = nullptr;
};

TEST_P(BuildingFootprintTest, ThePlayerEndsOutsideTheWallsNextToWhereItStood) {
  const bool animate = GetParam();
  building->Init(nullptr, "Mill", animate);
  StepSeconds(animate ? 0.7 : 0.05);

  EXPECT_FALSE(InsideTheWalls());
  // The walls end 1 m from the centre on the z sides; the nearest way out is through the south face.
  EXPECT_GT(player->GetPosition().z, 1.0f + 0.3f - 1e-3f);
  EXPECT_LT(player->GetPosition().z, 1.0f + 0.3f + 0.3f);
  EXPECT_NEAR(player->GetPosition().x, 0.8f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(BuiltLiveOrAtLoad, BuildingFootprintTest, ::testing::Values(true, false),
                         [](const auto& info) {
                           return info.param ? std::string("Animated") : std::string("AtLoad");
                         });

}  // namespace
