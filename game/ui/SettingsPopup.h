#pragma once
// SettingsPopup: the popup that switches sound, music and vibration (CurrentGame::SoundFx, CurrentGame::music,
// CurrentGame::vibrate, stored under "SoundFx", "Music" and "vibrate") and the progress while the game is
// closed (OfflineProgressSettings: a switch, and the longest time away played out, stepped through its
// choices), and shows the build's version. The HUD's settings button (or the
// back key) makes a popup from the template kTemplatePath unless one is open already: a second press never
// stacks a second popup. Closing (its close button, a click beside the panel, the back key) shrinks the panel
// away on unscaled time and removes the popup's node; one asked for meanwhile is a new popup. The popup
// belongs to the scene like any node; `instance` only refers to the open one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IClosablePopup.h"

namespace engine {
class ImageElement;
class RectTransform;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class SettingsPopup : public engine::Component, public IClosablePopup {
 public:
  static constexpr std::string_view kTemplatePath = "templates/ui/SettingsPopup";
  static constexpr float kHideSeconds = 0.3f;
  // Indices into radioImages and radioSprites.
  static constexpr int kVibrationSwitch = 0;
  static constexpr int kSoundSwitch = 1;
  static constexpr int kMusicSwitch = 2;
  static constexpr int kOfflineSwitch = 3;
  static constexpr int kOffSprite = 0;
  static constexpr int kOnSprite = 1;

  static engine::Ref<SettingsPopup> instance;  // the open popup (not one on its way out), or none

  engine::Ref<engine::RectTransform> insideBgr;
  std::vector<engine::Ref<engine::ImageElement>> radioImages;  // 0 vibration, 1 sound, 2 music, 3 offline progress
  std::vector<std::string> radioSprites;                       // 0 off, 1 on
  engine::Ref<engine::TextLabel> versionText;
  engine::Ref<engine::TextLabel> offlineCapText;  // the cap's button label ("2 h")

  // A new popup from the template, its node named "SettingsPopup"; null (logged) without the template.
  static SettingsPopup* create();
  // The open popup, else create() and showClass() on the new one.
  static SettingsPopup* show();

  // The switches as stored, and the version.
  void showClass();
  void hideClass();
  void onSoundClick();
  void onVibrateClick();
  void onMusicClick();
  void onOfflineClick();
  // The next longer cap (after the longest, the shortest), stored.
  void onOfflineCapClick();

  bool IsOpen() const override { return !closing_; }
  void ClosePopup() override { hideClass(); }
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  void ShowSwitch(int index, bool on);
  void ShowOfflineCap();

  bool closing_ = false;
};

}  // namespace isles
