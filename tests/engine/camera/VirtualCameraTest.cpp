/*
 * Checks how a virtual camera drives the real one: following a target at a set distance, damping,
 * aiming, duplication and reflected copying. The fixture adds a player node and a virtual camera
 * that follows it from 15 units away. Tests change the settings, step frames so that the rig
 * applies them, and then read the pose of the main camera or project the target through it. A
 * change to a setting or target shows in the main camera only after a step.
 */
#include <gtest/gtest.h>

#include "engine/camera/Cameras.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace {

using engine::Vec3;
using engine::VirtualCamera;

class VirtualCameraTest : public cameratest::CameraRigFixture {
 protected:
  VirtualCameraTest() {
    target = &CreateNode("Player");
    target->SetPosition(Vec3(1, 0, -6));
    auto& node = CreateNode("vcam follow");
    node.SetEulerAngles(Vec3(60, -115, 0));
    vcam = &node.AddComponent<VirtualCamera>();
    vcam->follow = *target;
    vcam->framing.cameraDistance = 15.0f;
  }

  // Both pointers are borrowed from the world's nodes. A test that destroys the target must not
  // use this pointer afterwards; the follow reference notices the loss by itself.
  engine::SceneNode* target;
  VirtualCamera* vcam;
};

TEST_F(VirtualCameraTest, TheFramingFollowerKeepsTheTargetAtTheCentreOfTheViewAtItsDistance) {
  StepFrame();
  EXPECT_NEAR(glm::length(vcam->GetNode().GetPosition() - target->GetPosition()), 15.0f, 1e-3f);
  // Projecting the target through the real camera tests the whole chain: the virtual camera's node
  // is placed first, then its pose reaches the main camera.
  const Vec3 v = camera->WorldToViewportPoint(target->GetPosition());
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 15.0f, 1e-3f);
  const Vec3 angles = mainNode->GetEulerAngles();
  EXPECT_NEAR(angles.x, 60.0f, 1e-2f) << "the view angle is the camera's own";

  // A long jump in a single frame: with any smoothing left the target would be off centre after
  // one step.
  target->SetPosition(Vec3(-20, 0, 40));
  StepFrame();
  EXPECT_NEAR(camera->WorldToViewportPoint(target->GetPosition()).x, 0.5f, 1e-4f) << "no damping: rigid";
}

TEST_F(VirtualCameraTest, DampingClosesTheGapOverItsTimeButNotOnTheFirstFrameLive) {
  // The first step must ignore the damping, or the view would glide in from wherever the camera
  // stood before.
  vcam->framing.damping = Vec3(1.0f);
  StepFrame();
  EXPECT_NEAR(camera->WorldToViewportPoint(target->GetPosition()).x, 0.5f, 1e-4f) << "going live snaps";

  const Vec3 before = mainNode->GetPosition();
  // The view angle is fixed, so the camera has to travel the same 10 units as its target, and the
  // distance moved measures how much of the gap is closed.
  target->Translate(Vec3(10, 0, 0));
  StepFrame();
  const float moved = glm::length(mainNode->GetPosition() - before);
  EXPECT_GT(moved, 0.0f);
  EXPECT_LT(moved, 2.0f) << "a frame closes a small part of a 10 m gap";
  StepSeconds(1.0);
  // With 99% closed, about 9.9 of the 10 units are covered, which the tolerance of 0.15 allows.
  EXPECT_NEAR(glm::length(mainNode->GetPosition() - before), 10.0f, 0.15f) << "99% after the damping time";
}

TEST_F(VirtualCameraTest, TheLookAtAimTurnsTheCameraTowardsItsTarget) {
  // Without a body nothing moves the node, so the position set below stays and only the rotation
  // is under test.
  vcam->body = engine::VirtualCameraBody::None;
  vcam->aim = engine::VirtualCameraAim::LookAt;
  vcam->lookAt = *target;
  vcam->GetNode().SetPosition(Vec3(10, 10, 10));
  StepFrame();
  const Vec3 v = camera->WorldToViewportPoint(target->GetPosition());
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  // A point straight behind the camera would also project to the centre, so the sign of the depth
  // is checked as well.
  EXPECT_GT(v.z, 0.0f);
}

TEST_F(VirtualCameraTest, ACopyHasEverySettingAndThePoseOfItsSourceAndWinsTheTie) {
  auto& parent = CreateNode("rig");
  parent.SetPosition(Vec3(0, 3, 0));
  vcam->GetNode().SetParent(&parent);
  vcam->GetNode().SetTag("Cameras");
  vcam->lookAt = *target;
  vcam->lens = {40.0f, 0.5f, 500.0f};
  vcam->framing.trackedObjectOffset = Vec3(0, 1, 0);
  vcam->framing.damping = Vec3(0.5f, 0.25f, 1.0f);
  vcam->aim = engine::VirtualCameraAim::LookAt;
  vcam->SetPriority(7);
  // Lets the follower and the aim place the source first, so that the copy is compared with a
  // computed pose.
  StepFrame();

  VirtualCamera& copy = VirtualCamera::Duplicate(*vcam, "vcam_Player");
  EXPECT_EQ(copy.GetNode().GetName(), "vcam_Player");
  EXPECT_EQ(copy.GetNode().GetParent(), &parent);
  EXPECT_EQ(copy.GetNode().GetTag(), "Cameras");
  EXPECT_EQ(copy.GetNode().GetPosition(), vcam->GetNode().GetPosition());
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(glm::abs(glm::dot(copy.GetNode().GetRotation(), vcam->GetNode().GetRotation())), 1.0f, 1e-6f);
  EXPECT_EQ(copy.GetPriority(), vcam->GetPriority());
  EXPECT_EQ(copy.follow, vcam->follow);
  EXPECT_EQ(copy.lookAt, vcam->lookAt);
  EXPECT_EQ(copy.lens, vcam->lens);
  EXPECT_EQ(copy.body, vcam->body);
  EXPECT_EQ(copy.framing, vcam->framing);
  EXPECT_EQ(copy.aim, vcam->aim);

  StepFrame();
  EXPECT_EQ(Active(), &copy) << "the newest of equal priority";
}

TEST_F(VirtualCameraTest, TheRegisteredFieldsCoverEverySettingSoAReflectedCopyEqualsTheSource) {
  // The reflected copy works from registered fields, so the camera types have to be registered
  // before GetCopyOf.
  engine::TypeRegistry::Global().Use(&engine::RegisterCameraTypes);
  vcam->lookAt = *target;
  vcam->lens = {40.0f, 0.5f, 500.0f};
  vcam->framing = {12.0f, Vec3(0, 1, 0), Vec3(0.5f, 0.25f, 1.0f)};
  vcam->aim = engine::VirtualCameraAim::LookAt;
  vcam->SetPriority(7);
  auto& other = CreateNode("other").AddComponent<VirtualCamera>();
  // The destination comes first and the source second. A field left out of the registration would
  // keep the value it has in the new component and fail its comparison below.
  ASSERT_NE(engine::GetCopyOf(other, *vcam), nullptr);
  EXPECT_EQ(other.GetPriority(), 7);
  EXPECT_EQ(other.follow, vcam->follow);
  EXPECT_EQ(other.lookAt, vcam->lookAt);
  EXPECT_EQ(other.lens, vcam->lens);
  EXPECT_EQ(other.body, vcam->body);
  EXPECT_EQ(other.framing, vcam->framing);
  EXPECT_EQ(other.aim, vcam->aim);
}

TEST_F(VirtualCameraTest, OnlyAFramingFollowerBodyHasFollowerSettings) {
  // The result points at the component's own settings, not at a copy, so writing through it
  // changes the camera.
  EXPECT_EQ(vcam->GetFramingFollower(), &vcam->framing);
  vcam->body = engine::VirtualCameraBody::None;
  EXPECT_EQ(vcam->GetFramingFollower(), nullptr);
  const Vec3 placed = vcam->GetNode().GetPosition();
  StepFrame();
  EXPECT_EQ(vcam->GetNode().GetPosition(), placed) << "without a body the camera stays where it was put";
}

TEST_F(VirtualCameraTest, AFollowTargetThatIsDestroyedLeavesTheCameraWhereItWas) {
  StepFrame();
  const Vec3 last = mainNode->GetPosition();
  // The reference turns null at once. The three frames then show that a lost target neither moves
  // the camera nor sends it to the origin.
  World().DestroyImmediate(*target);
  StepFrames(3);
  EXPECT_FALSE(vcam->follow);
  EXPECT_EQ(mainNode->GetPosition(), last);
}

}  // namespace
