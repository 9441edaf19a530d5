#pragma once
// SettingsPopup: the popup that switches sound and vibration (CurrentGame::SoundFx, CurrentGame::vibrate,
// stored under "SoundFx" and "vibrate") and shows the build's version. Each press of the HUD's settings
// button makes a new popup from the template kTemplatePath; closing shrinks its panel away on unscaled time
// and removes the popup's node. The popup belongs to the scene like any node.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ImageElement;
class RectTransform;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class SettingsPopup : public engine::Component {
 public:
  static constexpr std::string_view kTemplatePath = "templates/ui/SettingsPopup";
  static constexpr float kHideSeconds = 0.3f;
  // Indices into radioImages and radioSprites.
  static constexpr int kVibrationSwitch = 0;
  static constexpr int kSoundSwitch = 1;
  static constexpr int kOffSprite = 0;
  static constexpr int kOnSprite = 1;

  engine::Ref<engine::RectTransform> insideBgr;
  std::vector<engine::Ref<engine::ImageElement>> radioImages;  // 0 vibration, 1 sound
  std::vector<std::string> radioSprites;                       // 0 off, 1 on
  engine::Ref<engine::TextLabel> versionText;

  // A new popup from the template, its node named "SettingsPopup"; null (logged) without the template.
  static SettingsPopup* create();
  // create(), then showClass() on it.
  static SettingsPopup* show();

  // Both switches as stored, and the version.
  void showClass();
  void hideClass();
  void onSoundClick();
  void onVibrateClick();

  static void Register(engine::TypeRegistry& types);

 private:
  void ShowSwitch(int index, bool on);
};

}  // namespace isles
