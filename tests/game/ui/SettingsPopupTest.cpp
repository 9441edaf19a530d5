/*
 * Checks the settings popup: its switches, the cap on offline time, the music channel, and how it
 * opens and closes. Tests store preferences, call SettingsPopup::show and then press buttons or
 * call the handlers directly, comparing the stored values, the switch sprites and the state of the
 * mixer and haptics. One open popup at a time is shared through a static instance. Closing counts
 * from the moment it begins, although the node lives on until its animation has ended.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SettingsPopup.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using isles::SettingsPopup;

class SettingsPopupTest : public uitest::UiTest {
 protected:
  // The index is one of the popup's own switch constants, which keeps the tests independent of the
  // order of the pictures.
  static const std::string& SpriteOf(SettingsPopup& popup, int index) { return popup.radioImages[index]->sprite; }
  static engine::Button& ButtonAt(SettingsPopup& popup, const std::string& path) {
    return *popup.GetNode().FindChild(path)->GetComponent<engine::Button>();
  }
};

TEST_F(SettingsPopupTest, ShowingMakesAPopupThatShowsTheStoredSwitchesAndTheVersion) {
  // One switch is stored off and another on, so a popup that ignored the stored values would get
  // at least one picture wrong.
  Prefs().SetInt("vibrate", 0);
  Prefs().SetInt("SoundFx", 1);
  SettingsPopup* popup = SettingsPopup::show();

  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetNode().GetName(), "SettingsPopup");
  EXPECT_EQ(SpriteOf(*popup, SettingsPopup::kVibrationSwitch), "switch_off");
  EXPECT_EQ(SpriteOf(*popup, SettingsPopup::kSoundSwitch), "switch_on");
  EXPECT_EQ(popup->versionText->text, isles::build::kVersion);
  EXPECT_FALSE(popup->versionText->text.empty());
}

// Ties a switch button's path below the popup to the preference it flips and the picture that
// shows it.
struct SwitchCase {
  const char* button;
  const char* key;
  int image;
};

class SettingsSwitchTest : public SettingsPopupTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, EachPressInvertsTheStoredSwitchAndItsPicture) {
  const SwitchCase& c = GetParam();
  SettingsPopup& popup = *SettingsPopup::show();
  engine::Button& button = ButtonAt(popup, c.button);

  ASSERT_TRUE(button.Click());
  // Nothing was stored beforehand, so the switch starts out on and the first press stores 0. The
  // fallback of -1 would expose a press that wrote nothing.
  EXPECT_EQ(Prefs().GetInt(c.key, -1), 0);
  EXPECT_EQ(SpriteOf(popup, c.image), "switch_off");

  ASSERT_TRUE(button.Click());
  EXPECT_EQ(Prefs().GetInt(c.key, -1), 1);
  EXPECT_EQ(SpriteOf(popup, c.image), "switch_on");
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"Panel/Sound/Switch", "SoundFx", SettingsPopup::kSoundSwitch},
                      SwitchCase{"Panel/Music/Switch", "Music", SettingsPopup::kMusicSwitch},
                      SwitchCase{"Panel/Vibration/Switch", "vibrate", SettingsPopup::kVibrationSwitch},
                      SwitchCase{"Panel/Offline/Switch", "OfflineProgress", SettingsPopup::kOfflineSwitch}));

TEST_F(SettingsPopupTest, TheAwayCapStartsAtTheTunedValueAndStepsThroughItsChoices) {
  SettingsPopup& popup = *SettingsPopup::show();
  EXPECT_EQ(popup.offlineCapText->text, "2 h");
  engine::Button& button = ButtonAt(popup, "Panel/OfflineCap/Button");
  // From the initial 2 h the presses go up to 240 and 480 minutes and then wrap round to 30. Whole
  // hours are written in h, less than an hour in min.
  const std::vector<std::pair<int, std::string>> steps = {{240, "4 h"}, {480, "8 h"}, {30, "30 min"}, {60, "1 h"}};
  for (const auto& [minutes, text] : steps) {
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(Prefs().GetInt("OfflineCapMinutes", -1), minutes);
    EXPECT_EQ(popup.offlineCapText->text, text);
  }
}

TEST_F(SettingsPopupTest, TheSwitchesActOnTheMasterVolumeAndTheHaptics) {
  SettingsPopup& popup = *SettingsPopup::show();
  // With nothing stored both switches begin on, so a single call to each handler turns it off.
  popup.onSoundClick();
  popup.onVibrateClick();
  EXPECT_EQ(World().GetSystem<engine::AudioMixer>().GetMasterVolume(), 0.0f);
  EXPECT_FALSE(World().GetSystem<engine::Haptics>().IsEnabled());
  EXPECT_FALSE(isles::CurrentGame::SoundFx());
  EXPECT_FALSE(isles::CurrentGame::vibrate());
}

// The music has its own switch; the sound switch, through the master volume, silences it as well.
TEST_F(SettingsPopupTest, TheMusicSwitchMutesTheMusicChannelAndSoundOffSilencesItToo) {
  // Stored before the audio manager is made, because it has to start muted without any click.
  Prefs().SetInt("Music", 0);
  engine::Ref<engine::Template> sounds = engine::Resources::Load<engine::Template>("templates/ui/AudioManager");
  ASSERT_TRUE(sounds);
  engine::Instantiate(*sounds);
  StepFrame();
  isles::AudioManager& audio = *isles::AudioManager::Instance();
  ASSERT_TRUE(audio.sourceMusic);
  engine::AudioSource& music = *audio.sourceMusic;
  EXPECT_TRUE(music.IsPlaying()) << "the music plays from the start, looping";
  EXPECT_TRUE(music.loop);
  EXPECT_TRUE(music.mute) << "stored off, it starts muted";

  SettingsPopup& popup = *SettingsPopup::show();
  EXPECT_EQ(SpriteOf(popup, SettingsPopup::kMusicSwitch), "switch_off");
  popup.onMusicClick();
  EXPECT_FALSE(music.mute);
  auto& mixer = World().GetSystem<engine::AudioMixer>();
  // Finds the voice anew by its source at each use, so that no pointer into the mixer's list is
  // kept across the clicks.
  const auto musicVoice = [&]() -> const engine::AudioVoice* {
    for (const engine::AudioVoice& v : mixer.Voices())
      if (v.source == &music) return &v;
    return nullptr;
  };
  ASSERT_NE(musicVoice(), nullptr);
  EXPECT_GT(mixer.EffectiveVolume(*musicVoice()), 0.0f);
  popup.onSoundClick();
  // Two separate ways to silence: the sound switch brings the effective volume to 0 through the
  // master volume, while the source's mute flag keeps the music switch's own state.
  EXPECT_EQ(mixer.EffectiveVolume(*musicVoice()), 0.0f) << "sound off silences the music";
  EXPECT_FALSE(music.mute) << "and leaves the music's own switch alone";
}

TEST_F(SettingsPopupTest, ClosingShrinksThePanelOnUnscaledTimeAndRemovesThePopup) {
  SettingsPopup& popup = *SettingsPopup::show();
  // This reference turns empty once the node is destroyed, so it can still be tested then; `popup`
  // cannot be used after that.
  engine::Ref<engine::SceneNode> node = &popup.GetNode();
  engine::SceneNode& panel = popup.insideBgr->GetNode();
  // With the scale at 0, an animation on scaled time would never advance and the popup would stay
  // open.
  engine::Time::SetTimeScale(0.0f);  // a paused game still closes its popups

  ButtonAt(popup, "Panel/Close").Click();
  StepSeconds(0.25);
  ASSERT_TRUE(node);
  // After 0.25 s the panel is visibly smaller but still there; 0.1 s later, at 0.35 s in all, it
  // must be gone.
  EXPECT_LT(panel.GetLocalScale().x, 0.8f);
  StepSeconds(0.1);
  EXPECT_FALSE(node);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SettingsPopupTest, ASecondPressWhileItIsOpenMakesNoSecondPopupButOneAfterItClosesDoes) {
  SettingsPopup* first = SettingsPopup::show();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SettingsPopup::show(), first);
  std::vector<SettingsPopup*> popups;
  World().FindComponents(popups, true);
  EXPECT_EQ(popups.size(), 1u);

  // Closing flips IsOpen at once while the object still exists, which is why its handler can still
  // be called below.
  first->hideClass();
  EXPECT_FALSE(first->IsOpen());
  first->onSoundClick();
  EXPECT_TRUE(isles::CurrentGame::SoundFx()) << "a popup on its way out switches nothing";
  SettingsPopup* second = SettingsPopup::show();
  EXPECT_NE(second, first) << "the closing one is going; a press makes a new one";
  // The shared instance already refers to the new popup while the old one is still closing, so the
  // end of the old one must not be taken for the end of the current one.
  EXPECT_EQ(SettingsPopup::instance.Get(), second);
}

TEST_F(SettingsPopupTest, WithoutItsTemplateNoPopupIsMade) {
  // Replaces the template with one whose root lacks the popup component, so it loads but yields no
  // popup.
  testkit::ProvideResourceJson("templates/ui/SettingsPopup", R"({"name": "NotAPopup"})");
  EXPECT_EQ(SettingsPopup::show(), nullptr);
  EXPECT_TRUE(Log().Has("no SettingsPopup"));
}

}  // namespace
