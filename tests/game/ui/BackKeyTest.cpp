/*
 * Checks what the back key does to the popups on screen. A press closes the top open popup, and
 * opens the settings when no popup is left, including one that is still on its way out. The tests
 * press either through the keyboard and a frame or by calling BackKey::Press directly. They tell
 * two moments apart: a popup stops being open at once, but its node stays until it has left the
 * screen. The last test inspects the popup templates for a button that closes them.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "framework/core/IClosablePopup.h"
#include "game/player/SegwayPopup.h"
#include "game/ui/BackKey.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UpgradesPopupTarn.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::BackKey;
using isles::SegwayPopup;
using isles::SettingsPopup;
using isles::UpgradesPopupTarn;

constexpr const char* kSegwayPath = "templates/ui/SegwayPopup";
constexpr const char* kUpgradesPath = "templates/ui/UpgradesPopupTarn";
constexpr double kGone = 0.5;  // every popup has left the screen and its node is removed

class BackKeyTest : public uitest::UiTest {
 protected:
  // The component must be in the world for the keyboard route, as it is what reads the key during
  // a frame. Press is static and takes the world instead.
  BackKeyTest() { CreateNode("Hud").AddComponent<BackKey>(); }

  // The key as the window feeds it: down and up between two frames, read in the next one.
  void TapEscape() {
    World().GetSystem<engine::Keyboard>().Tap(engine::Key::Escape);
    StepFrame();
  }

  // Counts the components in the world instead of trusting the static instance, which would not
  // reveal a second popup.
  std::size_t SettingsPopups() {
    std::vector<SettingsPopup*> popups;
    World().FindComponents(popups, true);
    return popups.size();
  }
};

TEST_F(BackKeyTest, EscapeOpensTheSettingsClosesThemAndOpensThemAgainOnceTheyHaveGone) {
  TapEscape();
  ASSERT_TRUE(SettingsPopup::instance);
  // SettingsPopup::instance is cleared as soon as the popup closes, so this separate Ref is needed
  // to see when the popup itself is removed.
  const engine::Ref<SettingsPopup> first = SettingsPopup::instance;

  TapEscape();
  EXPECT_FALSE(SettingsPopup::instance) << "the open popup closes";
  TapEscape();
  EXPECT_FALSE(SettingsPopup::instance) << "nothing opens while the closing one is still on the screen";
  StepSeconds(kGone);
  EXPECT_FALSE(first) << "it was removed";

  TapEscape();
  EXPECT_TRUE(SettingsPopup::instance);
  EXPECT_EQ(SettingsPopups(), 1u);
}

TEST_F(BackKeyTest, ThePopupOnTopClosesFirstAndTheSettingsOpenOnlyOnceNoneIsLeft) {
  SegwayPopup::Show(kSegwayPath);
  UpgradesPopupTarn::Show(nullptr, kUpgradesPath);
  SettingsPopup::show();
  ASSERT_TRUE(SegwayPopup::instance && UpgradesPopupTarn::instance && SettingsPopup::instance);
  // The reverse of the order in which they were shown. These are raw pointers, usable as long as
  // no time passes; after StepSeconds the popups are gone and they must not be followed.
  const std::vector<isles::IClosablePopup*> inOrderOfClosing = {
      SettingsPopup::instance.Get(), UpgradesPopupTarn::instance.Get(), SegwayPopup::instance.Get()};

  for (std::size_t press = 0; press < inOrderOfClosing.size(); ++press) {
    BackKey::Press(World());
    // After press number press, the popups up to that index are closed and later ones still open.
    // After press 1, for example, the settings and upgrades are closed and the segway popup is
    // open.
    for (std::size_t i = 0; i < inOrderOfClosing.size(); ++i)
      EXPECT_EQ(inOrderOfClosing[i]->IsOpen(), i > press) << "after press " << press << ", popup " << i;
  }
  // No frame has run since the first press, so all three popups are closed but still present, and
  // this extra press must do nothing.
  BackKey::Press(World());
  EXPECT_FALSE(SettingsPopup::instance) << "the settings do not open behind popups on their way out";

  StepSeconds(kGone);
  EXPECT_FALSE(SegwayPopup::instance || UpgradesPopupTarn::instance);
  BackKey::Press(World());
  EXPECT_TRUE(SettingsPopup::instance);
}

// Every popup the game shows has a visible way out: a button, shown when the popup opens, that closes it.
TEST_F(BackKeyTest, EveryPopupHasAShownButtonThatClosesIt) {
  for (const char* path : {"templates/ui/SettingsPopup", kSegwayPath, kUpgradesPath}) {
    engine::SceneNode& root = FromContent(path);
    auto* popup = root.GetComponent<isles::IClosablePopup>();
    ASSERT_NE(popup, nullptr) << path;
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    bool closes = false;
    for (engine::Button* button : buttons) {
      for (const engine::ButtonBinding& binding : button->bindings) {
        // Bindings name their method as text and may point at any kind of object. Casting the
        // target to the popup interface and comparing it with this popup rejects buttons that
        // close something else; a failed cast gives null, which cannot match the popup checked
        // above.
        closes |=
            binding.method == "hideClass" && dynamic_cast<isles::IClosablePopup*>(binding.target.Get()) == popup;
      }
    }
    EXPECT_TRUE(closes) << path << " has no shown button that closes it";
  }
}

}  // namespace
