#pragma once
// SegwayPopup: the offer of a timed Segway ride, shown while the player stands on the pick-up. The panel
// slides in and out on unscaled time; the title states the ride's length. Accepting (the rewarded button)
// grants the ride at once — no advertisement is shown — hides the popup and the pick-up, and sends
// "segway_rewarded_watched" then "segway_rewarded_button_clicked" with the island counter.
//
// At most one popup exists: `instance`, made from its template on the first Show and destroyed when its
// slide-out ends; a Show meanwhile brings it back. Its buttons answer only while the panel rests (PopupSlide).
// Declining (its "no thanks" button, or the back key) slides it away. The popup's node is a scene root owned
// by the scene.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IClosablePopup.h"
#include "framework/core/PopupSlide.h"

namespace engine {
class RectTransform;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class SegwayPopup : public engine::Component, public IClosablePopup {
 public:
  static constexpr float kSlideSeconds = PopupSlide::kSlideSeconds;
  static constexpr float kHiddenY = PopupSlide::kHiddenY;
  static constexpr float kShownY = 600.0f;
  // The ride offered: kBaseSeconds + kSecondsPerRide per ride taken, at most kMaxSeconds.
  static constexpr int kBaseSeconds = 120;
  static constexpr int kSecondsPerRide = 15;
  static constexpr int kMaxSeconds = 180;

  static engine::Ref<SegwayPopup> instance;

  engine::Ref<engine::RectTransform> insideRect;  // the sliding panel
  engine::Ref<engine::SceneNode> rewardedButton;
  engine::Ref<engine::SceneNode> ticketButton;  // no behaviour of its own, so the template keeps it hidden
  engine::Ref<engine::TextLabel> titleText;
  bool canInteract = true;

  static void Show(const std::string& resource);
  static void hide();
  // A new popup from the template at `resourcePath`, drawn on top; null (logged) when it does not load.
  static SegwayPopup* create(const std::string& resourcePath);

  SegwayPopup* ShowClass();
  void hideClass();
  void RewardedButtonClicked();
  void RewardedVideoCallback(bool result);

  bool IsOpen() const override { return !closing_; }
  void ClosePopup() override { hideClass(); }

  void OnDestroy() override;

  static std::string OfferText(int seconds);

  static void Register(engine::TypeRegistry& types);

 private:
  bool closing_ = false;
};

}  // namespace isles
