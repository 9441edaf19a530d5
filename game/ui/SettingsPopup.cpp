/*
 * Shows stored settings as switch pictures and changes them on click. show returns the popup held
 * by instance or makes one, fills it through showClass and only then stores it in instance. Each
 * switch handler reads the setting from its store, writes the opposite and redraws its switch, so
 * the popup keeps no copy of a setting. hideClass sets closing_, which turns off the click
 * handlers, and empties instance before the panel starts to shrink.
 */
#include "game/ui/SettingsPopup.h"

#include "BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/PopupScale.h"
#include "game/ui/OfflineProgressSettings.h"

namespace isles {

engine::Ref<SettingsPopup> SettingsPopup::instance;

namespace {
// Registration happens as a side effect of initializing this constant, so no other code has to
// call it.
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { SettingsPopup::instance.Reset(); });
  return true;
}();
}  // namespace

SettingsPopup* SettingsPopup::create() {
  engine::Ref<engine::Template> popupTemplate = engine::Resources::Load<engine::Template>(kTemplatePath);
  if (!popupTemplate) {
    engine::Log::Warning("ui", "no settings popup template at " + std::string(kTemplatePath));
    return nullptr;
  }
  engine::SceneNode& node = engine::Instantiate(*popupTemplate);
  node.SetName("SettingsPopup");
  SettingsPopup* popup = node.GetComponent<SettingsPopup>();
  if (popup == nullptr) engine::Log::Warning("ui", "the settings popup template has no SettingsPopup on its root");
  return popup;
}

SettingsPopup* SettingsPopup::show() {
  if (SettingsPopup* open = instance.Get()) return open;
  SettingsPopup* popup = create();
  // create has already logged why, and instance stays empty, so the next press tries again.
  if (popup == nullptr) return nullptr;
  popup->showClass();
  instance = popup;
  return popup;
}

void SettingsPopup::showClass() {
  ShowSwitch(kVibrationSwitch, CurrentGame::vibrate());
  ShowSwitch(kSoundSwitch, CurrentGame::SoundFx());
  ShowSwitch(kMusicSwitch, CurrentGame::music());
  ShowSwitch(kOfflineSwitch, OfflineProgressSettings::Enabled());
  ShowOfflineCap();
  if (engine::TextLabel* label = versionText.Get()) label->text = isles::build::kVersion;
}

void SettingsPopup::hideClass() {
  if (closing_) return;
  closing_ = true;
  // Emptied at the start of the close, not the end: show would otherwise hand out a popup that is
  // on its way out.
  if (instance.Get() == this) instance.Reset();
  PopupScale::ScaleOutAndDestroy(GetNode(), insideBgr.Get(), kHideSeconds);
}

void SettingsPopup::OnDestroy() {
  // By now instance may refer to a newer popup opened while this one shrank, so it is cleared just
  // when it still names this one.
  if (instance.Get() == this) instance.Reset();
}

void SettingsPopup::onSoundClick() {
  if (closing_) return;  // a popup on its way out changes nothing
  const bool on = !CurrentGame::SoundFx();
  CurrentGame::SetSoundFx(on);
  ShowSwitch(kSoundSwitch, on);
}

void SettingsPopup::onVibrateClick() {
  if (closing_) return;
  const bool on = !CurrentGame::vibrate();
  CurrentGame::SetVibrate(on);
  ShowSwitch(kVibrationSwitch, on);
}

void SettingsPopup::onMusicClick() {
  if (closing_) return;
  const bool on = !CurrentGame::music();
  CurrentGame::SetMusic(on);
  ShowSwitch(kMusicSwitch, on);
}

void SettingsPopup::onOfflineClick() {
  if (closing_) return;
  const bool on = !OfflineProgressSettings::Enabled();
  OfflineProgressSettings::SetEnabled(on);
  ShowSwitch(kOfflineSwitch, on);
}

void SettingsPopup::onOfflineCapClick() {
  if (closing_) return;
  // Steps from the cap in force, which is the tuning value when none is stored: from 120 the next
  // is 240, shown as "4 h".
  OfflineProgressSettings::SetCapMinutes(
      OfflineProgressSettings::NextCapChoice(OfflineProgressSettings::CapMinutes()));
  ShowOfflineCap();
}

void SettingsPopup::ShowOfflineCap() {
  if (engine::TextLabel* label = offlineCapText.Get())
    label->text = OfflineProgressSettings::CapText(OfflineProgressSettings::CapMinutes());
}

void SettingsPopup::ShowSwitch(int index, bool on) {
  const int sprite = on ? kOnSprite : kOffSprite;
  // The cast turns a negative index into a huge one, so one comparison covers both ends of the
  // range.
  engine::ImageElement* image =
      static_cast<std::size_t>(index) < radioImages.size() ? radioImages[index].Get() : nullptr;
  // A template with too few pictures or sprites costs a warning and leaves the picture as it was;
  // a click has stored its setting before this point.
  if (image == nullptr || static_cast<std::size_t>(sprite) >= radioSprites.size()) {
    engine::Log::Warning("ui", "the settings popup lacks the picture or sprites of switch " + std::to_string(index));
    return;
  }
  image->sprite = radioSprites[sprite];
}

void SettingsPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SettingsPopup>("SettingsPopup")
      .Field("insideBgr", &SettingsPopup::insideBgr)
      .Field("radioImages", &SettingsPopup::radioImages)
      .Field("radioSprites", &SettingsPopup::radioSprites)
      .Field("versionText", &SettingsPopup::versionText)
      .Field("offlineCapText", &SettingsPopup::offlineCapText)
      .Method("showClass", &SettingsPopup::showClass)
      .Method("hideClass", &SettingsPopup::hideClass)
      .Method("onSoundClick", &SettingsPopup::onSoundClick)
      .Method("onVibrateClick", &SettingsPopup::onVibrateClick)
      .Method("onMusicClick", &SettingsPopup::onMusicClick)
      .Method("onOfflineClick", &SettingsPopup::onOfflineClick)
      .Method("onOfflineCapClick", &SettingsPopup::onOfflineCapClick);
}

}  // namespace isles
