// Solids that appear where a body stands: the body moves to the nearest clear spot instead of being pushed
// through the nearest face into whatever stands beyond it.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsScene;

class ClearanceTest : public PhysicsScene {
 protected:
  // A ball standing 0.5 m inside the west face (x = -2) of a 4 x 2 x 3 footprint centred on the origin.
  // It takes one step in the world first: a solid appears where it already stands.
  engine::SceneNode& Walker() {
    // To clear the west face the centre must reach x = -2.3, a move of 0.8 m. The north and south
    // faces are farther, at 1.8 m.
    auto& walker = Ball("walker", Vec3(-1.5f, 1.0f, 0.0f), 0.3f);
    StepPhysicsSteps(1);
    return walker;
  }

  bool Overlaps(engine::SceneNode& a, engine::SceneNode& b) {
    // Brings the physics side up to date first, so the shapes compared are where the nodes stand
    // now.
    Physics().SyncTransforms();
    return engine::ShapesOverlap(ColliderOf(a).GetWorldShape(), ColliderOf(b).GetWorldShape());
  }
};

// One way for a solid to appear. The first function prepares the footprint and the second, a step
// later, makes it solid.
struct Appearance {
  const char* name;
  std::function<void(engine::SceneNode& footprint)> before;  // before the walker's first step
  std::function<void(engine::SceneNode& footprint)> appear;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const Appearance& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class AppearingSolidTest : public ClearanceTest, public ::testing::WithParamInterface<Appearance> {};

TEST_P(AppearingSolidTest, TheBodyEndsJustOutsideTheNearestFace) {
  auto& walker = Walker();
  auto& footprint = Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3), false);
  // For a switched-off footprint the next step passes with nothing in the way, and the body must
  // move in the step after. For the created one this step already moves the body, and the second
  // must leave it there.
  GetParam().before(footprint);
  StepPhysicsSteps(1);
  GetParam().appear(footprint);
  StepPhysicsSteps(1);

  EXPECT_FALSE(Overlaps(walker, footprint));
  EXPECT_LT(walker.GetPosition().x, -2.3f + 1e-3f) << "out through the west face, the nearest";
  // Clear spots are searched in rings, so the body may stop a little beyond contact at -2.3: a
  // ring of 1 m, for example, ends at x = -2.5.
  EXPECT_GT(walker.GetPosition().x, -2.3f - 0.26f) << "within one ring of the face";
  EXPECT_NEAR(walker.GetPosition().z, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(walker.GetPosition().y, 1.0f) << "at its own height";
}

// The last function turns each case's name into the test's suffix, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, AppearingSolidTest,
    ::testing::Values(Appearance{"Created", [](engine::SceneNode&) {}, [](engine::SceneNode&) {}},
                      Appearance{"Enabled",
                                 [](engine::SceneNode& f) { f.GetComponent<engine::Collider>()->SetEnabled(false); },
                                 [](engine::SceneNode& f) { f.GetComponent<engine::Collider>()->SetEnabled(true); }},
                      Appearance{"Activated", [](engine::SceneNode& f) { f.SetActive(false); },
                                 [](engine::SceneNode& f) { f.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClearanceTest, ASolidBesideTheNearestFaceSendsTheBodyToTheNextClearSpot) {
  auto& walker = Walker();
  // A wall along the west face: a push through that face would land inside it.
  auto& wall = Box("wall", Vec3(-3.0f, 1, 0), Vec3(1.4f, 2, 20), false);
  // The wall covers x from -3.7 to -2.3, which leaves 0.3 m beside the footprint, too little for a
  // ball 0.6 m across.
  auto& footprint = Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3), false);
  StepPhysicsSteps(1);

  EXPECT_FALSE(Overlaps(walker, footprint));
  EXPECT_FALSE(Overlaps(walker, wall));
  EXPECT_GT(walker.GetPosition().x, -2.3f) << "not beyond the wall";
}

TEST_F(ClearanceTest, TheBodyLandsOnlyWhereTheGroundTestAllows) {
  auto& walker = Walker();
  // No ground west of the footprint (water): the body goes out through another face.
  Physics().SetGroundTest([](const Vec3& p) { return p.x > -2.0f; });
  // The test allows only x above -2, which rules out the nearest exit. It is set before the solid
  // is made, so it already holds in the step that moves the body.
  auto& footprint = Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3), false);
  StepPhysicsSteps(1);

  EXPECT_FALSE(Overlaps(walker, footprint));
  EXPECT_GT(walker.GetPosition().x, -2.0f);
  // Half the depth, 1.5, plus the radius 0.3 gives 1.8. Both sides are equally near from z = 0, so
  // either sign is accepted.
  EXPECT_NEAR(std::abs(walker.GetPosition().z), 1.8f, 0.26f) << "out through the north or south face";
}

TEST_F(ClearanceTest, TriggersKinematicBodiesAndBodiesAlreadyClearStayWhereTheyAre) {
  auto& rider = Ball("rider", Vec3(1.5f, 1, 0), 0.3f);
  // Stands inside the same footprint as the walker, so only being kinematic can keep it in place.
  BodyOf(rider).SetKinematic(true);
  auto& bystander = Ball("bystander", Vec3(0, 1, 4), 0.3f);
  auto& walker = Walker();
  Box("zone", Vec3(0, 1, 0), Vec3(4, 2, 3), true);
  StepPhysicsSteps(1);
  EXPECT_EQ(walker.GetPosition(), Vec3(-1.5f, 1, 0)) << "a trigger swallows nobody";

  // Now a real solid covers the rider. It reaches z = 1.7, still short of the bystander, whose
  // near side is at 3.7.
  Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3.4f), false);
  StepPhysicsSteps(1);
  EXPECT_EQ(rider.GetPosition(), Vec3(1.5f, 1, 0)) << "a kinematic body is only where it is put";
  EXPECT_EQ(bystander.GetPosition(), Vec3(0, 1, 4));
}

TEST_F(ClearanceTest, WithNoClearSpotInReachTheBodyIsLeftToThePushOutWithAWarning) {
  auto& walker = Walker();
  // Refuses each candidate, so the search must come back empty.
  Physics().SetGroundTest([](const Vec3&) { return false; });
  Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3), false);
  StepPhysicsSteps(1);
  EXPECT_TRUE(Log().Has("no clear spot")) << "warned";
  // The ground test limits only the search for a clear spot; the ordinary push-out still goes
  // west.
  EXPECT_LT(walker.GetPosition().x, -2.0f) << "still pushed out through the nearest face";
}

TEST_F(ClearanceTest, BodiesThatComeIntoTheWorldWithTheSolidArePushedOutAsBefore) {
  // Made without Walker, so no step runs before the solids exist and the ball is as new to the
  // world as they are.
  auto& ball = Ball("ball", Vec3(-1.5f, 1.0f, 0.0f), 0.3f);
  Box("wall", Vec3(-3.0f, 1, 0), Vec3(1.4f, 2, 20), false);
  Box("mill", Vec3(0, 1, 0), Vec3(4, 2, 3), false);
  StepPhysicsSteps(1);
  EXPECT_LE(ball.GetPosition().x, -2.0f + 1e-3f) << "through the nearest face, between the two solids";
  // A detour to a clear spot would have to go sideways, as the gap to the west is too narrow.
  EXPECT_NEAR(ball.GetPosition().z, 0.0f, 1e-3f) << "not sent round to a clear spot";
}

TEST_F(ClearanceTest, FindClearSpotAnswersWithoutMovingTheBody) {
  auto& walker = Walker();
  // An empty result would fail this comparison too, so it also shows that a spot was found.
  EXPECT_EQ(Physics().FindClearSpot(BodyOf(walker)), walker.GetPosition()) << "where it stands, when clear";
  Box("rock", Vec3(-1.5f, 1, 0), Vec3(1, 1, 1), false);
  // The limit of 0.5 m is less than the 0.8 m needed to leave the rock. No step has run since the
  // rock was made, so the search must already take it into account.
  EXPECT_FALSE(Physics().FindClearSpot(BodyOf(walker), 0.5f).has_value())
      << "the rock's half 0.5 plus the radius 0.3";
  const auto spot = Physics().FindClearSpot(BodyOf(walker));
  ASSERT_TRUE(spot.has_value());
  EXPECT_NEAR(glm::length(*spot - walker.GetPosition()), 1.0f, 1e-3f) << "the first ring past 0.8 m";
  // Still the starting place after all the searches: the caller decides whether to use the spot.
  EXPECT_EQ(walker.GetPosition(), Vec3(-1.5f, 1, 0));
}

}  // namespace
