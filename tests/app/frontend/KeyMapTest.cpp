/*
 * Checks the two lookups that turn SDL input numbers into engine keys, one for keyboard scancodes
 * and one for controller buttons. Both return an optional, so a number that has no key gives an
 * empty result instead of some default key.
 */
#include <gtest/gtest.h>

#include "app/frontend/KeyMap.h"

namespace {

TEST(KeyMap, TheMovementAndCommandKeysReachTheEngine) {
  using engine::Key;
  struct Case {
    int scancode;
    Key key;
  };
  // SDL scancodes: a=4 ... z=29, 1=30 ... 9=38, 0=39, return=40, escape=41, F1=58, arrows 79..82.
  const Case cases[] = {{4, Key::A},       {26, Key::W},      {22, Key::S},     {7, Key::D},       {79, Key::Right},
                        {80, Key::Left},   {81, Key::Down},   {82, Key::Up},    {41, Key::Escape}, {60, Key::F3},
                        {30, Key::Digit1}, {39, Key::Digit0}, {40, Key::Enter}, {44, Key::Space}};
  for (const Case& c : cases) {
    const auto key = isles::KeyFromScancode(c.scancode);
    // Ends the test before the dereference below, since an empty optional holds no key to compare;
    // the streamed scancode tells which row failed.
    ASSERT_TRUE(key.has_value()) << c.scancode;
    EXPECT_EQ(*key, c.key) << c.scancode;
  }
  EXPECT_FALSE(isles::KeyFromScancode(57).has_value());  // caps lock
}

TEST(KeyMap, AControllersBackAndBButtonsAreTheBackKeyAndTheOthersNoKey) {
  // SDL controller buttons: A=0, B=1, X=2, Y=3, back=4, guide=5, start=6, d-pad up=11.
  EXPECT_EQ(isles::KeyFromControllerButton(4), engine::Key::Escape);
  EXPECT_EQ(isles::KeyFromControllerButton(1), engine::Key::Escape);
  for (int button : {0, 2, 3, 5, 6, 11}) EXPECT_FALSE(isles::KeyFromControllerButton(button).has_value()) << button;
}

}  // namespace
