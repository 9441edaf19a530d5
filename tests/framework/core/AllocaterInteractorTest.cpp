// The player trigger of a transfer point: the node tagged "Player" starts the transfer by entering and
// stops it by leaving; other bodies do nothing.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/AllocaterInteractorBase.h"
#include "tests/framework/core/TransferTestScene.h"

namespace transfertest {
namespace {

using engine::SceneNode;
using engine::Vec3;

// The zone sits below the transfer point's node, since the interactor gets its allocater from
// above it. Walkers carry three logs to a point that asks for logs and has room for ten, so
// neither empty hands nor a full pile ends a transfer in these tests.
class AllocaterInteractorTest : public TransferTest {
 protected:
  // The member initialisers below run before this body, so `point` already exists when the zone is
  // put under it.
  AllocaterInteractorTest() {
    SceneNode& zone = CreateNode("Zone", &point.GetNode());
    zone.AddComponent<engine::BoxCollider>().SetTrigger(true);
    trigger = &zone.AddComponent<isles::AllocaterInteractor>();
  }

  SceneNode& MakeWalker(const char* name, const char* tag) {
    SceneNode& walker = MakeInteractor(name, 10, {&log, &log, &log});
    walker.SetTag(tag);
    // Ten units away, so that a walker starts outside the zone and entering it is a separate step.
    walker.SetPosition(Vec3(10, 0, 0));
    walker.AddComponent<engine::SphereCollider>();
    walker.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    return walker;
  }

  isles::ProductAllocater& point = MakePoint({.definitions = {&log}, .ownCapacity = 10, .demand = true});
  isles::AllocaterInteractor* trigger = nullptr;
};

TEST_F(AllocaterInteractorTest, ItFindsTheTransferPointAbove) { EXPECT_EQ(trigger->allocater.Get(), &point); }

TEST_F(AllocaterInteractorTest, ThePlayerIsServedWhileInsideAndNoLongerOnceItLeaves) {
  SceneNode& player = MakeWalker("Hero", "Player");
  StepFrames(2);
  player.SetPosition(Vec3(0, 0, 0));

  StepSeconds(0.4);
  EXPECT_EQ(Count(*point.container, log), 1);
  EXPECT_EQ(point.containersDict.size(), 1u);

  // One log needed less than 0.4 s, so a whole second after leaving would show further deliveries
  // if the service went on.
  player.SetPosition(Vec3(10, 0, 0));
  StepSeconds(1.0);
  EXPECT_EQ(Count(*point.container, log), 1);
  EXPECT_TRUE(point.containersDict.empty());
}

TEST_F(AllocaterInteractorTest, BodiesWithoutThePlayerTagAreIgnored) {
  SceneNode& stranger = MakeWalker("Stranger", "Untagged");
  stranger.SetPosition(Vec3(0, 0, 0));

  StepSeconds(1.0);

  // Still the three logs it was made with, after a second inside the zone.
  EXPECT_EQ(Count(ContainerOf(stranger), log), 3);
  EXPECT_TRUE(point.containersDict.empty());
}

}  // namespace
}  // namespace transfertest
