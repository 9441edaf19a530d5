/*
 * Checks how a VirtualJoystick turns touch positions into a direction. The tests drive the
 * component directly and read it back at once, with no frame stepped in between. Press fixes the
 * point that later drags are measured from, so it comes before the first Drag in each test that
 * drags.
 */
#include <gtest/gtest.h>

#include "engine/input/VirtualJoystick.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec2;
using engine::VirtualJoystick;

class JoystickTest : public testkit::WorldFixture {
 protected:
  VirtualJoystick& stick = CreateNode("Joystick").AddComponent<VirtualJoystick>();
};

struct DragCase {
  Vec2 to;
  Vec2 expected;
};

TEST_F(JoystickTest, ADraggedFingerGivesItsOffsetOverTheRadiusWithinTheUnitDisc) {
  stick.radius = 100.0f;
  // The press point is (500, 300), so a drag to (800, 700) is an offset of (300, 400) with length
  // 500. That is past the radius, so only its direction is kept: (0.6, 0.8).
  const DragCase cases[] = {
      {{550, 300}, {0.5f, 0.0f}}, {{500, 250}, {0.0f, -0.5f}}, {{600, 300}, {1.0f, 0.0f}},
      {{800, 300}, {1.0f, 0.0f}}, {{800, 700}, {0.6f, 0.8f}},  {{500, 300}, {0.0f, 0.0f}},
  };
  stick.Press({500, 300});
  for (const DragCase& c : cases) {
    stick.Drag(c.to);
    EXPECT_NEAR(stick.Direction().x, c.expected.x, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(stick.Direction().y, c.expected.y, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_LE(stick.Magnitude(), 1.0f + 1e-6f);
  }
}

TEST_F(JoystickTest, SmallDeflectionsInsideTheDeadZoneReadZero) {
  stick.deadZone = 0.2f;
  stick.Press({0, 0});
  stick.Drag({10, 10});
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
  EXPECT_TRUE(stick.IsPressed());
  // Past the dead zone the value is not rescaled: it reads 0.3, not (0.3 - 0.2) / 0.8 = 0.125.
  stick.Drag({30, 0});
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.3f);
}

TEST_F(JoystickTest, ReleaseActsAsIfTheFingerWereLifted) {
  stick.Press({500, 300});
  stick.Drag({550, 300});
  ASSERT_TRUE(stick.IsPressed());

  stick.Release();
  EXPECT_FALSE(stick.IsPressed());
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));

  // The finger that is still on the screen moves nothing until it is pressed again.
  stick.Drag({600, 300});
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
  stick.Press({600, 300});
  stick.Drag({600, 350});
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f);
}

TEST_F(JoystickTest, AHeldDirectionIsClampedAndZeroReleases) {
  stick.Hold({3.0f, 4.0f});
  EXPECT_TRUE(stick.IsPressed());
  EXPECT_FLOAT_EQ(stick.Direction().x, 0.6f);
  EXPECT_FLOAT_EQ(stick.Direction().y, 0.8f);
  stick.Hold({0.0f, 0.0f});
  EXPECT_FALSE(stick.IsPressed());
  stick.Hold({0.0f, 1.0f});
  stick.Release();
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

}  // namespace
