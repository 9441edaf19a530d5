/*
 * Checks the per-frame view of key state that components get, and the mapping between key names
 * and keys. Keys are set between frames; the probe's Update then samples the current keyboard and
 * adds up the answers, so its counters tell in how many frames each query was true.
 */
#include <gtest/gtest.h>

#include "engine/input/Keyboard.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Key;
using engine::Keyboard;

class KeyProbe : public engine::Component {
 public:
  void Update() override {
    Keyboard& keys = Keyboard::Current();
    pressed += keys.WasPressedThisFrame(Key::U);
    held += keys.IsHeld(Key::U);
    released += keys.WasReleasedThisFrame(Key::U);
  }
  int pressed = 0, held = 0, released = 0;
};

class KeyboardTest : public testkit::WorldFixture {
 protected:
  Keyboard& keys = World().GetSystem<Keyboard>();
  KeyProbe& probe = CreateNode("Probe").AddComponent<KeyProbe>();
};

TEST_F(KeyboardTest, APressShowsForOneFrameAndTheKeyStaysHeldUntilReleased) {
  keys.SetKey(Key::U, true);
  StepFrames(3);
  EXPECT_EQ(probe.pressed, 1);
  EXPECT_EQ(probe.held, 3);
  keys.SetKey(Key::U, true);  // a repeat of a held key is no new press
  keys.SetKey(Key::U, false);
  // The release shows in just one of these two frames, and held stays at 3 because the key is up
  // before the first of them.
  StepFrames(2);
  EXPECT_EQ(probe.pressed, 1);
  EXPECT_EQ(probe.held, 3);
  EXPECT_EQ(probe.released, 1);
}

TEST_F(KeyboardTest, ATapBetweenFramesIsAPressAndAReleaseWithoutHolding) {
  keys.Tap(Key::U);
  StepFrame();
  EXPECT_EQ(probe.pressed, 1);
  EXPECT_EQ(probe.released, 1);
  EXPECT_EQ(probe.held, 0);
  EXPECT_FALSE(keys.AnyHeld());
}

TEST_F(KeyboardTest, KeysAreFoundByTheirNamesAndAliases) {
  const std::pair<const char*, Key> names[] = {
      {"U", Key::U},        {"x", Key::X},        {"7", Key::Digit7}, {"space", Key::Space},  {"Return", Key::Enter},
      {"UpArrow", Key::Up}, {"Esc", Key::Escape}, {"F12", Key::F12},  {"Alpha3", Key::Digit3}};
  for (const auto& [name, key] : names) {
    EXPECT_EQ(engine::KeyFromName(name), key) << name;
  }
  EXPECT_EQ(engine::KeyFromName("NoSuchKey"), std::nullopt);
  // Every key below Count must have a name that maps back to it, so a key added without one fails
  // here.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key);
  }
}

TEST_F(KeyboardTest, KeyStateEndsWithTheWorld) {
  keys.SetKey(Key::W, true);
  RestartWorld();
  // The member keys was bound before the restart, so the check asks for the current keyboard anew.
  EXPECT_FALSE(Keyboard::Current().IsHeld(Key::W));
}

}  // namespace
