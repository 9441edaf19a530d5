/*
 * Places virtual cameras at known positions and checks which one the brain shows and how the main
 * camera moves between them. In each frame the brain picks the enabled camera with the highest
 * priority, then cuts or blends to it by a pair override or the default blend. Most tests use
 * still cameras on the x axis, so the main camera's x shows the blend's progress directly. Changes
 * to priority or enabled state are read after a step, because the brain acts on them then.
 */
#include <gtest/gtest.h>

#include "engine/camera/Cameras.h"
#include "engine/core/World.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace {

using engine::CameraBlendDefinition;
using engine::CameraBlendStyle;
using engine::Vec3;

class CameraBrainTest : public cameratest::CameraRigFixture {};

TEST_F(CameraBrainTest, TheHighestPriorityCameraIsShownAndTheNextTakesOverWhenItIsDisabled) {
  // With a cut, the view arrives in the same frame as the change, so positions can be compared
  // exactly.
  brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  auto& low = MakeStill("low", 10, Vec3(0, 0, 0));
  auto& high = MakeStill("high", 20, Vec3(5, 0, 0));
  StepFrame();
  EXPECT_EQ(Active(), &high);
  EXPECT_EQ(mainNode->GetPosition(), Vec3(5, 0, 0));
  // The cameras are taken out in two ways, one by deactivating its node and the other by disabling
  // the component.
  high.GetNode().SetActive(false);
  StepFrame();
  EXPECT_EQ(Active(), &low);
  low.SetEnabled(false);
  StepFrame();
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(mainNode->GetPosition(), Vec3(0, 0, 0)) << "with no camera left the view stays";
}

TEST_F(CameraBrainTest, TiesGoToTheCameraEnabledOrGivenItsPriorityLast) {
  auto& a = MakeStill("a", 10, Vec3(0));
  auto& b = MakeStill("b", 10, Vec3(0));
  StepFrame();
  EXPECT_EQ(Active(), &b) << "enabled last";

  // Priorities are handed out in order, so b receives 20 after a and wins the tie.
  a.SetPriority(20);
  b.SetPriority(20);
  StepFrame();
  EXPECT_EQ(Active(), &b) << "given the shared priority last";

  a.Prioritize();
  StepFrame();
  EXPECT_EQ(Active(), &a);

  b.SetPriority(20);
  StepFrame();
  EXPECT_EQ(Active(), &a) << "setting the same priority again is no change";

  // Disabling and enabling again renews b's place in the order, which setting an equal priority
  // did not.
  b.SetEnabled(false);
  b.SetEnabled(true);
  StepFrame();
  EXPECT_EQ(Active(), &b);

  // b gets 15 last at first, but a then goes up to 16 and back to 15, so the latest real change is
  // a's.
  a.SetPriority(15);
  b.SetPriority(15);
  a.SetPriority(16);
  a.SetPriority(15);
  StepFrame();
  EXPECT_EQ(Active(), &a) << "lowered to the tie last";
}

TEST_F(CameraBrainTest, ABlendTakesItsTimeCountingTheFrameItStartsIn) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  MakeStill("follow", 10, Vec3(0));
  StepFrame();
  EXPECT_FALSE(brain->IsBlending()) << "the first camera is shown at once";

  auto& focus = MakeStill("focus", 1000, Vec3(10, 0, 0));
  StepFrame();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(Active(), &focus) << "the camera blended to is the active one";
  EXPECT_NEAR(brain->GetBlendTimeLeft(), 1.0f - kFrameTime, 1e-4f);
  // The first frame already counts: 1/60 of the way from 0 to 10 is about 0.167.
  EXPECT_NEAR(mainNode->GetPosition().x, 10.0f * kFrameTime, 1e-3f);

  // With the starting frame this makes 30 frames, half of the 1 s blend; the 30 after that
  // complete it.
  StepFrames(29);
  EXPECT_NEAR(brain->GetBlendTimeLeft(), 0.5f, 1e-3f);
  EXPECT_NEAR(mainNode->GetPosition().x, 5.0f, 1e-2f);

  StepFrames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->GetBlendTimeLeft(), 0.0f);
  EXPECT_NEAR(mainNode->GetPosition().x, 10.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ACutHasNoBlendTimeWhateverItsDuration) {
  // The 2 s duration is there to be ignored, since the style alone makes it a cut.
  const CameraBlendDefinition cut{CameraBlendStyle::Cut, 2.0f};
  EXPECT_FLOAT_EQ(cut.BlendTime(), 0.0f);
  brain->defaultBlend = cut;
  MakeStill("follow", 10, Vec3(0));
  StepFrame();
  MakeStill("focus", 1000, Vec3(10, 0, 0));
  StepFrame();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(mainNode->GetPosition(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, AnEaseInOutBlendIsHalfwayAtItsMidpointAndSlowAtItsEnds) {
  const CameraBlendDefinition ease{CameraBlendStyle::EaseInOut, 1.0f};
  EXPECT_FLOAT_EQ(ease.Weight(0.5f), 0.5f);
  // The values fit 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and 0.75 mirrors it.
  EXPECT_FLOAT_EQ(ease.Weight(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Weight(0.75f), 0.84375f);
  EXPECT_FLOAT_EQ(ease.Weight(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(ease.Weight(1.0f), 1.0f);

  brain->defaultBlend = {CameraBlendStyle::EaseInOut, 0.5f};
  MakeStill("follow", 10, Vec3(0));
  StepFrame();
  MakeStill("focus", 1000, Vec3(10, 0, 0));
  // 15 frames are 0.25 s, the midpoint of the 0.5 s blend.
  StepFrames(15);
  EXPECT_NEAR(mainNode->GetPosition().x, 5.0f, 1e-2f);
}

TEST_F(CameraBrainTest, APairOverrideReplacesTheDefaultBlendForThatPair) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  // The entry covers "follow" to "focus" in that direction only.
  brain->customBlends.push_back({"follow", "focus", {CameraBlendStyle::Cut, 0.0f}});
  MakeStill("follow", 10, Vec3(0));
  StepFrame();
  auto& focus = MakeStill("focus", 1000, Vec3(10, 0, 0));
  StepFrame();
  EXPECT_FALSE(brain->IsBlending());
  // Priority 0 falls below the 10 of "follow", so the brain goes back to it.
  focus.SetPriority(0);
  StepFrame();
  EXPECT_TRUE(brain->IsBlending()) << "the way back uses the default";
}

TEST_F(CameraBrainTest, BlendOverridesAreChosenExactFirstThenToThenFromThenAny) {
  const CameraBlendDefinition exact{CameraBlendStyle::Linear, 1.0f}, anyToB{CameraBlendStyle::Linear, 2.0f},
      aToAny{CameraBlendStyle::Linear, 3.0f}, any{CameraBlendStyle::Linear, 4.0f};
  brain->defaultBlend = {CameraBlendStyle::Linear, 9.0f};
  // Entries are listed from the widest to the most exact, so taking the first match would fail.
  // The different durations tell which entry was chosen.
  brain->customBlends = {{"*", "*", any}, {"a", "*", aToAny}, {"*", "b", anyToB}, {"a", "b", exact}};
  EXPECT_EQ(brain->FindBlend("a", "b"), exact);
  EXPECT_EQ(brain->FindBlend("c", "b"), anyToB);
  EXPECT_EQ(brain->FindBlend("a", "c"), aToAny);
  EXPECT_EQ(brain->FindBlend("c", "d"), any);
  brain->customBlends.clear();
  EXPECT_EQ(brain->FindBlend("a", "b"), brain->defaultBlend);
}

TEST_F(CameraBrainTest, TheBrainGivesItsCameraTheLensOfTheCameraItShows) {
  auto& vcam = MakeStill("close", 10, Vec3(1, 2, 3));
  vcam.lens = {35.0f, 0.1f, 300.0f};
  vcam.GetNode().SetEulerAngles(Vec3(30, 45, 0));
  StepFrame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  const float d = glm::abs(glm::dot(mainNode->GetRotation(), vcam.GetNode().GetRotation()));
  EXPECT_NEAR(d, 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, AnOutgoingCameraDestroyedMidBlendLeavesTheBlendGoingFromTheLastPicture) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  auto& follow = MakeStill("follow", 10, Vec3(0));
  StepFrame();
  MakeStill("focus", 1000, Vec3(10, 0, 0));
  StepFrames(30);
  // The blend is halfway when its source camera goes, so the brain must carry on without reading
  // it.
  World().DestroyImmediate(follow.GetNode());
  StepFrame();
  EXPECT_TRUE(brain->IsBlending());
  StepSeconds(1.0);
  EXPECT_NEAR(mainNode->GetPosition().x, 10.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ANewBlendInterruptingOneStartsFromWhatWasOnScreen) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  MakeStill("follow", 10, Vec3(0));
  StepFrame();
  auto& focus = MakeStill("focus", 1000, Vec3(10, 0, 0));
  StepFrames(30);
  const float shown = mainNode->GetPosition().x;
  focus.SetPriority(0);
  StepFrame();
  // The view was near x = 5, and one frame of a new full-length blend towards 0 takes off 1/60 of
  // that, leaving about 4.92.
  EXPECT_NEAR(mainNode->GetPosition().x, shown * (1.0f - kFrameTime), 1e-3f) << "no jump back to either camera";
  EXPECT_NEAR(brain->GetBlendTimeLeft(), 1.0f - kFrameTime, 1e-4f);
}

// The unlock focus: a copy of the active camera raised above all, then released and destroyed after twice
// the blend time.
TEST_F(CameraBrainTest, ARaisedCopyOfTheActiveCameraIsBlendedToAndBackAgain) {
  brain->defaultBlend = {CameraBlendStyle::EaseInOut, 0.5f};
  auto& player = CreateNode("Player");
  auto& site = CreateNode("site");
  site.SetPosition(Vec3(30, 0, 30));
  auto& follow = CreateNode("vcam follow").AddComponent<engine::VirtualCamera>();
  follow.follow = player;
  follow.GetNode().SetEulerAngles(Vec3(60, -115, 0));
  StepFrame();

  auto& focus = engine::VirtualCamera::Duplicate(follow, "vcam_site");
  focus.follow = site;
  focus.lookAt = site;
  // The copy has a framing follower of its own: setting 15 here leaves the original at 10, as the
  // last check shows.
  focus.GetFramingFollower()->cameraDistance = 15.0f;
  focus.SetPriority(1000);
  // Stepping exactly the blend time is enough, because the frame that starts the blend counts.
  StepSeconds(brain->defaultBlend.BlendTime());
  EXPECT_EQ(Active(), &focus);
  EXPECT_FALSE(brain->IsBlending());
  // The distance to the followed node is measured, so the result does not depend on the camera's
  // angles.
  EXPECT_NEAR(glm::length(mainNode->GetPosition() - site.GetPosition()), 15.0f, 1e-3f);

  focus.SetPriority(0);
  StepFrame();
  EXPECT_EQ(Active(), &follow);
  EXPECT_TRUE(brain->IsBlending());
  // Waiting twice the blend time means the copy is destroyed after the blend back has ended.
  StepSeconds(2 * brain->defaultBlend.BlendTime());
  World().Destroy(focus.GetNode());
  StepFrame();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(glm::length(mainNode->GetPosition() - player.GetPosition()), 10.0f, 1e-3f);
}

}  // namespace
