/*
 * Checks the camera framing that fits a set of places on screen from a fixed angle. FrameShot
 * picks an aim point and a distance, and ShotScreenPoint projects a place through that frame into
 * coordinates from -1 to 1. The first tests check the edges, the HUD margin and the distance
 * limits using these two functions alone. The last one compares the projection with the engine's
 * camera, so the formulas cannot drift away from what is really drawn.
 */
#include "game/world/ShotFraming.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneNode.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec3;
using isles::ShotAngles;
using isles::ShotFrame;
using isles::ShotLimits;

ShotAngles PortraitAngles(float pitch) {
  ShotAngles angles;
  angles.pitch = pitch;
  angles.yaw = 180.0f;
  angles.fieldOfView = 40.0f;
  angles.aspect = 540.0f / 960.0f;
  angles.trackedOffset = {0.0f, 0.8f, 0.0f};
  return angles;
}

TEST(ShotFramingTest, EveryPlaceShowsWithinTheEdgesAndBelowTheHudAtTheShortestDistanceThatFits) {
  struct Case {
    const char* what;
    // The player comes first: the aim takes its height from the front entry.
    std::vector<Vec3> places;
    float pitch;
  };
  const Case cases[] = {
      {"the player, a tree to the north and a site to the south-west",
       {{1, 0, -6}, {4, 0, -8}, {4, 4.6f, -8}, {-4.5f, 0, 3.5f}},
       66.0f},
      {"the same at a shallower angle", {{1, 0, -6}, {4, 0, -8}, {4, 4.6f, -8}, {-4.5f, 0, 3.5f}}, 55.0f},
      {"places spread across the screen", {{0, 0, 0}, {-9, 0, 0}, {9, 0, 0}}, 60.0f},
      {"places along the view, on a raised player", {{0, 2, 0}, {0, 0, -10}, {0, 0, 8}}, 60.0f},
  };
  ShotLimits limits;
  limits.minDistance = 8.0f;
  limits.maxDistance = 80.0f;
  limits.edge = 0.88f;
  // The HUD takes the top fifth of the screen, which is 0.4 of the 2 units from -1 to 1. The
  // highest allowed y is therefore (1 - 0.4) * 0.88 = 0.528.
  limits.hudShare = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShotAngles angles = PortraitAngles(c.pitch);
    const ShotFrame frame = isles::FrameShot(c.places, angles, limits);
    EXPECT_LT(frame.distance, limits.maxDistance);
    EXPECT_FLOAT_EQ(frame.aim.y, c.places.front().y) << "the aim stands on the player's level";
    float highest = -1.0f;
    for (const Vec3& p : c.places) {
      const engine::Vec2 s = isles::ShotScreenPoint(frame, angles, p);
      EXPECT_LE(std::abs(s.x), limits.edge);
      EXPECT_GE(s.y, -limits.edge);
      EXPECT_LE(s.y, (1.0f - 2.0f * limits.hudShare) * limits.edge) << "kept clear of the HUD";
      highest = std::max(highest, s.y);
    }
    // Not further back than needed: a little closer, something would leave the frame.
    ShotLimits closer = limits;
    // Capping the distance about 9% below the result forces a closer shot. If everything still
    // fitted there, the first distance was longer than necessary.
    closer.maxDistance = frame.distance / 1.1f;
    const ShotFrame near = isles::FrameShot(c.places, angles, closer);
    bool outside = false;
    for (const Vec3& p : c.places) {
      const engine::Vec2 s = isles::ShotScreenPoint(near, angles, p);
      outside = outside || std::abs(s.x) > limits.edge || s.y < -limits.edge ||
                s.y > (1.0f - 2.0f * limits.hudShare) * limits.edge;
    }
    // A frame already at the minimum distance is excused, since it could not have come closer even
    // with room to spare.
    EXPECT_TRUE(outside || frame.distance <= limits.minDistance * 1.0001f);
  }
}

TEST(ShotFramingTest, TheDistanceStaysWithinItsLimits) {
  ShotLimits limits;
  limits.minDistance = 16.0f;
  limits.maxDistance = 30.0f;
  const ShotAngles angles = PortraitAngles(60.0f);
  EXPECT_FLOAT_EQ(isles::FrameShot({{1, 0, -6}}, angles, limits).distance, 16.0f) << "a lone player";
  // Places 200 units apart do not fit at 30, so the limit wins over showing them all.
  EXPECT_FLOAT_EQ(isles::FrameShot({{0, 0, 0}, {200, 0, 0}}, angles, limits).distance, 30.0f)
      << "places too far apart get the longest distance";
}

class ShotFramingCameraTest : public testkit::WorldFixture {
 protected:
  // The screen size is global state, so it is put back for the tests that follow.
  ~ShotFramingCameraTest() override { engine::Screen::ResetToDefaults(); }
};

TEST_F(ShotFramingCameraTest, ThePlacesShowWhereTheEnginesOwnCameraPutsThem) {
  // 540 by 960 gives the same aspect as PortraitAngles; otherwise the x values would not agree.
  engine::Screen::Set(540, 960, 326.0f);
  const ShotAngles angles = PortraitAngles(66.0f);
  const std::vector<Vec3> places{{1, 0, -6}, {4, 0, -8}, {-4.5f, 0, 3.5f}};
  const ShotFrame frame = isles::FrameShot(places, angles, {});

  // The framing follower's pose: back from the looked-at point along the view.
  const float pitch = glm::radians(angles.pitch), yaw = glm::radians(angles.yaw);
  // At pitch 66 and yaw 180 this is about (0, -0.91, -0.41): steeply down and towards negative z.
  const Vec3 view{std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
  engine::SceneNode& node = CreateNode("Camera");
  node.SetPosition(frame.aim + angles.trackedOffset - view * frame.distance);
  node.SetRotation(engine::QuatFromEulerDegrees({angles.pitch, angles.yaw, 0.0f}));
  auto& camera = node.AddComponent<engine::Camera>();
  camera.fieldOfView = angles.fieldOfView;

  for (const Vec3& p : places) {
    const Vec3 viewport = camera.WorldToViewportPoint(p);
    const engine::Vec2 s = isles::ShotScreenPoint(frame, angles, p);
    // Viewport coordinates run from 0 to 1, so doubling and subtracting 1 brings them to the -1 to
    // 1 range of ShotScreenPoint.
    EXPECT_NEAR(viewport.x * 2.0f - 1.0f, s.x, 1e-3f);
    EXPECT_NEAR(viewport.y * 2.0f - 1.0f, s.y, 1e-3f);
  }
}

}  // namespace
