#pragma once
// UpgradesPopupItemTarn: one row of the game's upgrade popup. Shows the item as a row of stars (one per
// level, filled up to the current one), the display title (the item title up to its first ","), the next
// purchase with short-money prices, and either the ticket purchase (while the player holds tickets) or the
// rewarded one. At the maximum level it shows the finished text (the title after its first ","; empty when
// the title has none), all stars filled and no arrow.
//
// While the item can still be bought, the rewarded button's interactable flag is refreshed once a second;
// the repeating call cancels itself once the row is no longer active in the scene. Money purchases report
// "upgrade_purchased_" + the display title to analytics.
//
// A press on the buy or ticket button while the player cannot pay its price is refused out loud: the
// button wiggles sideways, its price flashes red, the error sound plays and the failure pattern buzzes. One
// refusal runs at a time; presses during it are dropped, so hammering the button does not stack wiggles.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"

namespace engine {
class Button;
class ImageElement;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class UpgradeItem;
class UpgradesPopupTarn;

class UpgradesPopupItemTarn : public engine::Component {
 public:
  enum class ObjectStates { REWARDED = 0, TICKET = 1, MAX = 2 };

  struct ObjectStateDefinition {
    ObjectStates state = ObjectStates::REWARDED;
    engine::Ref<engine::SceneNode> relatedObject;
  };

  static constexpr float kRewardedRefreshSeconds = 1.0f;
  static constexpr std::string_view kPurchaseEvent = "upgrade_purchased_";
  static constexpr int kRefusedClip = 11;  // the AudioManager's error sound
  // The wiggle: sideways offsets in reference pixels, each reached in kRefusalStepSeconds (real time, like
  // the popup's slide), ending back at rest.
  static constexpr float kRefusalOffsets[] = {16.0f, -16.0f, 10.0f, -10.0f, 4.0f, 0.0f};
  static constexpr float kRefusalStepSeconds = 0.05f;

  engine::Ref<UpgradesPopupTarn> owner;
  engine::Ref<engine::TextLabel> titleText;
  engine::Ref<engine::TextLabel> infoText;
  engine::Ref<engine::TextLabel> buyButtonText;
  engine::Ref<engine::TextLabel> rewardedButtonText;
  engine::Ref<engine::TextLabel> ticketButtonText;
  std::vector<ObjectStateDefinition> objectStateDefinitions;
  engine::Ref<engine::ImageElement> iconImage;
  engine::Ref<engine::SceneNode> arrow;
  engine::TemplateRef<engine::SceneNode> starPrefab;
  engine::Ref<engine::SceneNode> starArea;
  std::string starFull;  // sprite of a filled star
  engine::Ref<engine::Button> rewardedBuyButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Button> ticketButton;
  // An entry of the owner's upgrader; read only while that upgrader lives (see item()).
  UpgradeItem* upgradeItem = nullptr;

  virtual void init(UpgradesPopupTarn* _owner, UpgradeItem* _upgradeItem);
  virtual void Refresh();
  virtual void changeButtonStates(ObjectStates _state);
  virtual void BuyButtonClick();
  virtual void RewardedButtonClick();
  virtual void TicketButtonClick();

  void RefreshRewardedButton();
  void AddStars(int starCount, int fullCount);
  // The success of a rewarded video would land here; nothing in the game shows one.
  void RewardedVideoCallback(bool result);
  // The press on `button` was refused (its price is out of reach): see above.
  void RefuseClick(engine::Button& button, engine::TextLabel* price);
  bool IsRefusing() const;

  // The parts of an item title: before its first "," and after it (empty without one).
  static std::string_view DisplayTitle(std::string_view title);
  static std::string_view FinishedText(std::string_view title);

  static void Register(engine::TypeRegistry& types);

 private:
  // The item, or null once the popup or its upgrader is gone.
  UpgradeItem* item() const;
  void RefreshOwner();
  void ListenForRefusals(const engine::Ref<engine::Button>& button, const engine::Ref<engine::TextLabel>& price);

  double refusalEnds_ = -1.0;  // unscaled time at which the running refusal is over
};

}  // namespace isles
