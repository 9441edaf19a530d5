/*
 * Checks that a billboard's forward axis follows the camera's, that visibility needs a point both
 * inside the viewport and ahead of the camera, and that an overlay element maps to a world point
 * at a given depth. The fixture creates one tagged camera and leaves it unmoved, so the overlay
 * test can work from the origin looking along +z. The visibility suite derives from the same
 * fixture to reuse that camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/Billboard.h"
#include "game/world/MoxaCameraExtensions.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using engine::Vec3;

class BillboardTest : public testkit::WorldFixture {
 protected:
  void SetUp() override {
    cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    camera = cameraNode->AddComponent<engine::Camera>();
  }

  // Unit vectors have a dot product of 1 when they point the same way; the 1e-4 tolerance admits
  // about 0.8 degrees. Roll around the axis goes unnoticed.
  static void ExpectSameDirection(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(glm::dot(glm::normalize(a), glm::normalize(b)), 1.0f, 1e-4f) << a.x << " " << a.y << " " << a.z;
  }

  engine::Ref<SceneNode> cameraNode;
  engine::Ref<engine::Camera> camera;
};

TEST_F(BillboardTest, ABillboardTurnsEveryFrameToFaceTheWayTheCameraLooks) {
  SceneNode& parent = CreateNode("Label holder");
  // With the holder turned, the label's local and world rotations differ, so copying the camera's
  // angles into the local rotation would fail.
  parent.SetEulerAngles({0.0f, 70.0f, 10.0f});
  SceneNode& label = CreateNode("Label", &parent);
  label.SetLocalPosition({3.0f, 1.0f, 2.0f});
  label.AddComponent<isles::Billboard>();

  for (const Vec3 angles : {Vec3(60.0f, -115.0f, 0.0f), Vec3(20.0f, 45.0f, 0.0f), Vec3(-10.0f, 180.0f, 0.0f)}) {
    cameraNode->SetEulerAngles(angles);
    StepFrame();
    ExpectSameDirection(label.Forward(), cameraNode->Forward());
  }
  EXPECT_FLOAT_EQ(label.GetLocalPosition().x, 3.0f) << "turning does not move the label";
}

TEST_F(BillboardTest, ABillboardTurnsBackWhenItsHolderOrItselfIsTurnedWhileTheCameraStandsStill) {
  SceneNode& parent = CreateNode("Label holder");
  SceneNode& label = CreateNode("Label", &parent);
  label.AddComponent<isles::Billboard>();
  cameraNode->SetEulerAngles({40.0f, 30.0f, 0.0f});
  StepFrame();
  StepFrame();
  ExpectSameDirection(label.Forward(), cameraNode->Forward());

  parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
  StepFrame();
  ExpectSameDirection(label.Forward(), cameraNode->Forward());

  label.SetEulerAngles({0.0f, -45.0f, 0.0f});
  StepFrame();
  ExpectSameDirection(label.Forward(), cameraNode->Forward());
}

TEST_F(BillboardTest, ABillboardSpawnedDuringAFrameFacesTheCameraBeforeThatFrameIsDrawn) {
  cameraNode->SetEulerAngles({55.0f, 180.0f, 0.0f});
  SceneNode& label = CreateNode("Floating text");  // spawned at the template's pose, not turned
  label.AddComponent<isles::Billboard>();
  // No frame is stepped before this check, so the label must already face the camera when
  // AddComponent returns.
  ExpectSameDirection(label.Forward(), cameraNode->Forward());
}

struct VisibilityCase {
  // Offset from the camera, which the test moves but does not turn, so positive z is ahead.
  Vec3 point;
  bool visible;
};

class CameraVisibilityTest : public BillboardTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(CameraVisibilityTest, APointIsVisibleOnlyInsideTheViewportAndInFrontOfTheCamera) {
  cameraNode->SetPosition({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(isles::MoxaCameraExtensions::IsPointVisible(*camera, GetParam().point + Vec3(1.0f, 2.0f, 3.0f)),
            GetParam().visible);
}

// Dividing (0.3, 0.3) by depth -5 gives -0.06 on both axes, well within the view, so only the sign
// of the depth can reject that point.
INSTANTIATE_TEST_SUITE_P(Points, CameraVisibilityTest,
                         ::testing::Values(VisibilityCase{{0.0f, 0.0f, 5.0f}, true},
                                           VisibilityCase{{0.5f, -0.5f, 5.0f}, true},
                                           VisibilityCase{{0.0f, 0.0f, -5.0f}, false},  // behind, centred
                                           VisibilityCase{{0.3f, 0.3f, -5.0f}, false},  // behind, x and y inside
                                           VisibilityCase{{50.0f, 0.0f, 5.0f}, false},
                                           VisibilityCase{{0.0f, -50.0f, 5.0f}, false}));

TEST_F(BillboardTest, TheWorldPointBehindAnOverlayElementLiesOnTheRayThroughItsCentreAtTheGivenDepth) {
  SceneNode& canvasNode = CreateNode("Hud");
  canvasNode.AddComponent<engine::RectTransform>();
  canvasNode.AddComponent<engine::Canvas>();
  SceneNode& icon = CreateNode("Icon", &canvasNode);
  auto& rect = icon.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({80.0f, 40.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});  // the centre of the screen

  EXPECT_NEAR(glm::distance(isles::MoxaCameraExtensions::OverlayCanvasElementWorldPosition(*camera, rect, 5.0f),
                            Vec3(0.0f, 0.0f, 5.0f)),
              0.0f, 1e-3f);
  // A depth of -1 is raised to the near clip plane.
  EXPECT_NEAR(glm::distance(isles::MoxaCameraExtensions::OverlayCanvasElementWorldPosition(*camera, rect, -1.0f),
                            Vec3(0.0f, 0.0f, camera->nearClipPlane)),
              0.0f, 1e-3f);

  // A quarter of the screen up and right of the centre: at depth z that is tan(fov/2) · z / 2 up.
  rect.SetAnchoredPosition({270.0f, 480.0f});
  // A quarter of the screen is half of the half-extent, hence the factor 0.5 below. With a 60
  // degree field of view, halfHeight would be about 5.77 and y about 2.89.
  const Vec3 point = isles::MoxaCameraExtensions::OverlayCanvasElementWorldPosition(*camera, rect, 10.0f);
  const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * 10.0f;
  EXPECT_NEAR(point.y, halfHeight * 0.5f, 1e-3f);
  EXPECT_NEAR(point.x, halfHeight * camera->GetAspect() * 0.5f, 1e-3f);
  // Depth is measured along the view axis, not along the slanted ray.
  EXPECT_NEAR(point.z, 10.0f, 1e-4f);
}

}  // namespace
