/*
 * Checks the camera's conversions between world, viewport and screen space, the choice of the main
 * camera, and the global Screen they depend on. CameraTest places one tilted camera in a fresh
 * world, and its tests push points through a conversion and back, or compare it with hand-computed
 * geometry or the renderer's matrices. Screen is static state shared by all tests here, so whoever
 * changes it has to reset it. The expected pixel values rest on the default portrait size of 1080
 * by 1920.
 */
#include <gtest/gtest.h>

#include "engine/camera/Cameras.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Camera;
using engine::Screen;
using engine::Vec3;
using engine::Vec4;

// The camera is raised, pitched and turned, so a mixed-up axis or sign shows in the results, which
// an unrotated camera at the origin could hide.
class CameraTest : public testkit::WorldFixture {
 protected:
  CameraTest() {
    node = &CreateNode("Main Camera");
    node->SetTag("MainCamera");
    node->SetPosition(Vec3(3, 12, -20));
    node->SetEulerAngles(Vec3(40, -25, 0));
    camera = &node->AddComponent<Camera>();
  }
  // Runs after each test, so one that switches to landscape does not change the pixel values the
  // next one expects.
  ~CameraTest() override { Screen::ResetToDefaults(); }

  engine::SceneNode* node;
  Camera* camera;
};

// The tolerance is absolute and in the unit of the points compared: world units for positions,
// pixels for screen x and y.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldPointsSurviveARoundTripThroughTheScreen) {
  const Vec3 points[] = {{0, 0, 0}, {5, 1, -3}, {-12, 0, 30}, {3, 12, 0}, {40, -2, 60}};
  for (const Vec3& p : points) {
    // The z of a screen point is its depth in front of the camera. The way back needs it, because
    // x and y alone describe a whole ray.
    const Vec3 screen = camera->WorldToScreenPoint(p);
    ASSERT_GT(screen.z, 0.0f) << "every sample lies in front of the camera";
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f);
  }
}

TEST_F(CameraTest, APointStraightAheadIsAtTheCentreOfThePortraitScreenAtItsDistance) {
  const Vec3 ahead = node->GetPosition() + node->Forward() * 7.0f;
  // Half of 1080 by 1920 is (540, 960), and z is the 7 units walked along the forward axis.
  ExpectNear(camera->WorldToScreenPoint(ahead), Vec3(540, 960, 7), 1e-2f);
  const Vec3 up = node->GetPosition() + node->Forward() * 7.0f + node->Up() * 1.0f;
  EXPECT_GT(camera->WorldToViewportPoint(up).y, 0.5f) << "screen y grows upwards";
  const Vec3 right = node->GetPosition() + node->Forward() * 7.0f + node->Right() * 1.0f;
  EXPECT_GT(camera->WorldToViewportPoint(right).x, 0.5f);
  const Vec3 behind = node->GetPosition() - node->Forward() * 7.0f;
  EXPECT_LT(camera->WorldToViewportPoint(behind).z, 0.0f);
}

TEST_F(CameraTest, TheTopEdgeOfTheViewportIsHalfTheFieldOfViewAboveTheAxis) {
  camera->fieldOfView = 90.0f;
  // At 90 degrees the half angle is 45 and its tangent 1, so at depth 4 the top edge lies 4 units
  // above the axis.
  const Vec3 edge = node->GetPosition() + node->Forward() * 4.0f + node->Up() * 4.0f;
  EXPECT_NEAR(camera->WorldToViewportPoint(edge).y, 1.0f, 1e-4f);
  const float aspect = 1080.0f / 1920.0f;
  // The field of view is vertical; the half width follows from the aspect, here 4 * 0.5625 = 2.25
  // units.
  const Vec3 side = node->GetPosition() + node->Forward() * 4.0f + node->Right() * (4.0f * aspect);
  EXPECT_NEAR(camera->WorldToViewportPoint(side).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, TheRendererMatricesAgreeWithTheConversions) {
  const engine::Mat4 clipFromWorld = camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix();
  for (const Vec3& p : {Vec3(0, 0, 0), Vec3(5, 1, -3), Vec3(-12, 0, 30)}) {
    const Vec4 clip = clipFromWorld * Vec4(p, 1.0f);
    const Vec3 viewport = camera->WorldToViewportPoint(p);
    // Clip w holds the view depth. Dividing x and y by it gives -1 to 1, which 0.5 + 0.5 * v maps
    // to the viewport's 0 to 1.
    EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
    EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, viewport.x, 1e-4f);
    EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, viewport.y, 1e-4f);
  }
}

TEST_F(CameraTest, AScreenRayStartsOnTheNearPlaneAndPassesThroughThePointsUnderThatPixel) {
  const Vec3 pixel(200, 1500, 0);
  const engine::Ray ray = camera->ScreenPointToRay(pixel);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  ExpectNear(ray.origin, camera->ScreenToWorldPoint(Vec3(pixel.x, pixel.y, camera->nearClipPlane)), 1e-4f);
  const Vec3 far = camera->ScreenToWorldPoint(Vec3(pixel.x, pixel.y, 50));
  // The depth of 50 is measured along the camera axis, not along the slanted ray, so the ray
  // distance is taken from the two points.
  const Vec3 onRay = ray.GetPoint(glm::length(far - ray.origin));
  ExpectNear(onRay, far, 1e-2f);
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
  const Vec3 p(5, 1, -3);
  const Vec3 portrait = camera->WorldToScreenPoint(p);
  Screen::Set(1920, 1080, 96.0f);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1920.0f / 1080.0f);
  const Vec3 landscape = camera->WorldToScreenPoint(p);
  EXPECT_NE(portrait.x, landscape.x);
  ExpectNear(camera->ScreenToWorldPoint(landscape), p, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  // This camera has no MainCamera tag yet, so it must not step in when the tagged one is disabled.
  auto& other = CreateNode("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
  other.GetNode().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &other);
}

TEST(ScreenTest, DefaultsToAPortraitPhoneAndTakesRequestedResolutions) {
  Screen::ResetToDefaults();
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 326.0f);
  // Taken after the reset, so the difference below can come only from SetResolution.
  const auto version = Screen::Version();
  Screen::SetResolution(720, 1560, engine::FullScreenMode::FullScreenWindow);
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Screen::Height(), 1560);
  EXPECT_NE(Screen::Version(), version);
  Screen::ResetToDefaults();
}

TEST(ScreenTest, AnEmptySizeIsIgnored) {
  testkit::LogCapture log;
  Screen::ResetToDefaults();
  // A zero width rejects the whole call: the valid height and the dpi of 300 are dropped too, and
  // one warning is logged.
  Screen::Set(0, 1920, 300.0f);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 326.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
