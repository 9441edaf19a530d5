// A hand tool's stroke: raised at the start, landing at its strike, back up by the end of its period, and
// started over each time the tool is shown.
#include "game/player/ToolSwing.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerTypes.h"
#include "tests/kit/WorldFixture.h"

namespace {

struct AngleCase {
  const char* name;
  float elapsed;
  float angle;
};

class ToolSwingAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ToolSwingAngleTest, FollowsTheStroke) {
  isles::ToolSwing swing;
  swing.period = 1.0f;
  swing.strikeAt = 0.4f;
  swing.raisedAngle = -60.0f;
  swing.struckAngle = 90.0f;
  EXPECT_NEAR(swing.AngleAt(GetParam().elapsed), GetParam().angle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Times, ToolSwingAngleTest,
                         ::testing::Values(AngleCase{"RaisedAtTheStart", 0.0f, -60.0f},
                                           AngleCase{"SlowFirstThenFast", 0.2f, -60.0f + 150.0f * 0.25f},
                                           AngleCase{"LandsAtTheStrike", 0.4f, 90.0f},
                                           AngleCase{"HalfwayBackUp", 0.7f, 15.0f},
                                           AngleCase{"TheNextStrokeRepeatsTheFirst", 1.4f, 90.0f},
                                           AngleCase{"ATimeBeforeTheStartIsTheStart", -1.0f, -60.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(ToolSwingAngleTest, WithoutAPeriodTheToolStaysRaised) {
  isles::ToolSwing swing;
  swing.period = 0.0f;
  EXPECT_EQ(swing.AngleAt(0.3f), swing.raisedAngle);
}

class ToolSwingTest : public testkit::WorldFixture {
 protected:
  ToolSwingTest() { engine::TypeRegistry::Global().Use(&isles::RegisterPlayerTypes); }
};

// The angle of the node about its own x axis, from the resting rotation `rest`.
float AngleAboutX(const engine::SceneNode& node, const engine::Quat& rest) {
  const engine::Quat turn = glm::inverse(rest) * node.GetLocalRotation();
  return glm::degrees(2.0f * std::atan2(turn.x, turn.w));
}

TEST_F(ToolSwingTest, ShowingTheToolAgainStartsTheStrokeOverFromItsResting) {
  engine::SceneNode& tool = CreateNode("Axe");
  const engine::Quat rest = engine::QuatFromEulerDegrees({0, 90, 0});
  tool.SetLocalRotation(rest);
  auto& swing = tool.AddComponent<isles::ToolSwing>();
  swing.period = 1.0f;
  swing.strikeAt = 0.5f;
  StepFrame();
  EXPECT_NEAR(AngleAboutX(tool, rest), swing.raisedAngle, 2.0f) << "raised as it is shown";
  StepSeconds(0.5);
  EXPECT_NEAR(AngleAboutX(tool, rest), swing.struckAngle, 2.0f) << "struck half a period later";
  tool.SetActive(false);
  StepFrames(3);
  tool.SetActive(true);
  StepFrame();
  EXPECT_NEAR(AngleAboutX(tool, rest), swing.raisedAngle, 2.0f) << "a new stroke from the top, about the rest";
}

}  // namespace
