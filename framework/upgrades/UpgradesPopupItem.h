#pragma once
// UpgradesPopupItem: one row of the upgrades popup — the item, its next purchase and its prices, and the
// nodes of its state (NORMAL: buy with money or with the reward price; FREE: take it for nothing; MAX:
// finished). The buttons' bindings to the click operations are template data; the interactable flags set
// by Refresh are what guard the balance.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ImageElement;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class UpgradeItem;
class UpgradesPopup;

enum class ObjectStates { NORMAL = 0, FREE = 1, MAX = 2 };

struct ObjectStateDefinition {
  ObjectStates state = ObjectStates::NORMAL;
  engine::Ref<engine::SceneNode> relatedObject;
};

class UpgradesPopupItem : public engine::Component {
 public:
  engine::Ref<UpgradesPopup> owner;
  engine::Ref<engine::TextLabel> titleText;
  engine::Ref<engine::TextLabel> infoTitleText;
  engine::Ref<engine::TextLabel> orangeText;
  engine::Ref<engine::TextLabel> greenText;
  std::vector<ObjectStateDefinition> objectStateDefinitions;
  engine::Ref<engine::ImageElement> iconImage;
  engine::Ref<engine::Button> rewardedBuyButton;
  engine::Ref<engine::Button> buyButton;
  // An entry of the owner's upgrader; read only while that upgrader lives (see item()).
  UpgradeItem* upgradeItem = nullptr;

  virtual void init(UpgradesPopup* _owner, UpgradeItem* _upgradeItem);
  virtual void Refresh();
  virtual void changeButtonStates(ObjectStates _state);
  virtual void onGreenRewardedButtonClick();
  virtual void onOrangeButtonClick();
  virtual void onFreeButtonClick();

  static void Register(engine::TypeRegistry& types);

 private:
  // The item, or null once the popup or its upgrader is gone.
  UpgradeItem* item() const;
  void RefreshOwner();
};

}  // namespace isles
