/*
 * Drives the pointer router with made-up hits and checks whether a press steers the joystick,
 * clicks a button or is swallowed by the UI. What lies under a pointer at Down decides its role
 * until Up, and pointers are told apart by id. Held keys steer the same stick through Hold but
 * give way to a finger. The last two tests cover the plain functions that turn keys and stick
 * positions into directions.
 */
#include <gtest/gtest.h>

#include "app/frontend/PointerRouter.h"
#include "engine/core/SceneNode.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Button.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec2;
using isles::PointerHit;
using isles::PointerRouter;

class PointerRouterTest : public testkit::WorldFixture {
 protected:
  PointerRouterTest() {
    stick = &CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    // With a radius of 100, a drag of 50 pixels reads as a deflection of 0.5.
    stick->radius = 100.0f;
    button = &CreateNode("Buy").AddComponent<engine::Button>();
    button->onClick.Subscribe([this] { ++clicks; });
  }
  // The three hits stand for the cases the router tells apart: UI with a button, UI without one,
  // and no UI at all.
  PointerHit OnButton() const { return {true, button}; }
  PointerHit OnPanel() const { return {true, {}}; }
  static PointerHit OnWorld() { return {}; }

  PointerRouter router;
  engine::VirtualJoystick* stick = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(PointerRouterTest, ADragAnywhereSteersTheStickFromWhereItWentDown) {
  router.Down(1, {300, 400}, OnWorld(), stick);
  router.Move(1, {350, 400}, stick);
  EXPECT_TRUE(router.Steering());
  EXPECT_EQ(stick->PressOrigin(), Vec2(300, 400));
  EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0.0f));

  // The pointer is now 300 pixels below its origin, which would be -3 without the clamp.
  router.Move(1, {300, 100}, stick);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f, -1.0f)) << "full deflection is clamped to the unit disc";

  router.Up(1, OnWorld(), stick);
  EXPECT_FALSE(router.Steering());
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST_F(PointerRouterTest, ATapOnAButtonClicksItAndNeverMovesTheStick) {
  router.Down(1, {10, 10}, OnButton(), stick);
  // The move of 80 pixels would deflect the stick to 0.8 if the press had not gone to the button.
  // It does not spoil the click either, because the release is still over the same button.
  router.Move(1, {90, 10}, stick);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_TRUE(router.Up(1, OnButton(), stick));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, AReleaseAwayFromTheButtonDoesNotClick) {
  router.Down(1, {10, 10}, OnButton(), stick);
  EXPECT_FALSE(router.Up(1, OnWorld(), stick));
  EXPECT_EQ(clicks, 0);
}

// A disabled button must still claim the press, or touching it would start steering the player.
TEST_F(PointerRouterTest, AButtonThatIsNotInteractableTakesThePressButDoesNotClick) {
  button->interactable = false;
  router.Down(1, {10, 10}, OnButton(), stick);
  EXPECT_FALSE(stick->IsPressed()) << "the press still belongs to the UI";
  EXPECT_FALSE(router.Up(1, OnButton(), stick));
  EXPECT_EQ(clicks, 0);
}

// The button is enabled at Down, so the click can be refused only by checking again at Up.
TEST_F(PointerRouterTest, AButtonTurnedOffDuringThePressDoesNotClick) {
  router.Down(1, {10, 10}, OnButton(), stick);
  button->interactable = false;
  EXPECT_FALSE(router.Up(1, OnButton(), stick));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouterTest, APanelShieldsTheGameFromThePress) {
  router.Down(1, {10, 10}, OnPanel(), stick);
  router.Move(1, {200, 10}, stick);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FALSE(router.Up(1, OnPanel(), stick));
}

TEST_F(PointerRouterTest, ASecondFingerCanTapAButtonWhileTheFirstSteers) {
  router.Down(1, {300, 300}, OnWorld(), stick);
  router.Move(1, {300, 350}, stick);
  router.Down(2, {10, 10}, OnButton(), stick);
  EXPECT_TRUE(router.Up(2, OnButton(), stick));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f, 0.5f)) << "the stick keeps its finger";

  // The stick's origin stays at the first finger's (300, 300), not the new (600, 600).
  router.Down(3, {600, 600}, OnWorld(), stick);  // a second finger on the world does not take the stick over
  EXPECT_EQ(stick->PressOrigin(), Vec2(300, 300));
}

TEST_F(PointerRouterTest, AfterTheGameReleasesTheStickTheFingerStillOnTheScreenMovesNothing) {
  router.Down(1, {300, 300}, OnWorld(), stick);
  // The stick is released behind the router's back while pointer 1 is still down, so the later
  // move must not press it again.
  stick->Release();
  router.Move(1, {400, 300}, stick);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST_F(PointerRouterTest, HeldKeysSteerUntilTheyStopAndThenReleaseOnce) {
  router.Hold({0, 1}, stick);
  EXPECT_EQ(stick->Direction(), Vec2(0, 1));
  router.Hold({0, 0}, stick);
  EXPECT_FALSE(stick->IsPressed());

  stick->Hold({1, 0});  // someone else steering (a script) is left alone
  // The router's own hold ended with the earlier zero, so a further zero must not release a stick
  // that something else is holding.
  router.Hold({0, 0}, stick);
  EXPECT_EQ(stick->Direction(), Vec2(1, 0));
}

TEST_F(PointerRouterTest, AFingerOnTheStickWinsOverHeldKeys) {
  router.Down(1, {300, 300}, OnWorld(), stick);
  router.Move(1, {250, 300}, stick);
  // The finger is 50 pixels left of its origin, so the stick stays at -0.5 and the upward key has
  // no effect.
  router.Hold({0, 1}, stick);
  EXPECT_EQ(stick->Direction(), Vec2(-0.5f, 0.0f));
}

TEST_F(PointerRouterTest, CancellingLiftsEveryPointerWithoutClicking) {
  router.Down(1, {300, 300}, OnWorld(), stick);
  router.Down(2, {10, 10}, OnButton(), stick);
  router.CancelAll(stick);
  EXPECT_FALSE(stick->IsPressed());
  // Cancelling forgets pointer 2, so its late release over the button finds no press to complete.
  EXPECT_FALSE(router.Up(2, OnButton(), stick));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouterTest, WithoutAJoystickPressesOnTheWorldDoNothing) {
  router.Down(1, {300, 300}, OnWorld(), nullptr);
  EXPECT_FALSE(router.Steering());
  // There is no result to check; the call only has to cope with a null stick.
  router.Hold({1, 0}, nullptr);
}

TEST(KeyDirection, OppositeKeysCancelAndDiagonalsAreUnitLength) {
  struct Case {
    bool up, down, left, right;
    Vec2 expected;
  };
  // Each part of a diagonal is about 0.707, which gives a length of 1. Cancelled keys must give
  // exact zeros, so a zero vector cannot simply be normalised.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {{true, false, false, false, {0, 1}},  {false, true, false, false, {0, -1}},
                        {false, false, true, false, {-1, 0}}, {false, false, false, true, {1, 0}},
                        {true, false, false, true, {d, d}},   {true, true, false, false, {0, 0}},
                        {true, true, true, true, {0, 0}},     {false, false, false, false, {0, 0}}};
  for (const Case& c : cases) {
    const Vec2 v = isles::KeyDirection(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(v.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-6f);
  }
}

TEST(StickDirection, TheDeadZoneReadsZeroAndTheRestIsRescaledFromIt) {
  EXPECT_EQ(isles::StickDirection({0.1f, 0.0f}, 0.2f), Vec2(0.0f));
  // What lies beyond the dead zone is stretched over the full range: (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. Full deflection still reads 1, and 0.1 lies inside the zone.
  EXPECT_NEAR(isles::StickDirection({0.6f, 0.0f}, 0.2f).x, 0.5f, 1e-6f);
  EXPECT_NEAR(isles::StickDirection({0.0f, -1.0f}, 0.2f).y, -1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(isles::StickDirection({1.0f, 1.0f}, 0.2f)), 1.0f, 1e-6f) << "corners are clamped";
}

}  // namespace
