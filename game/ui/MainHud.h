#pragma once
// MainHud: the heads-up display of the screen overlay — the money balance, the carried stack as
// "count/capacity", the island counter and, during a Segway ride, its countdown ("02:30"). A full stack
// shakes the stack counter red. When created it registers as Lazy::mainHud and puts a node named
// "MoneyWorldSpace" under the main camera, 10 m behind the money icon: flying notes head for it.
// The tickets held show in a panel of their own, hidden while there are none.
//
// The stack counter follows the game player's container (its StackChanged), so every pull, take-out and
// capacity change shows at once, whoever made it. The money text and icon pop (a short punch of their
// scale) whenever the balance shown changes.
//
// The display belongs to the scene; the texts are labels of the overlay it only writes to.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Event.h"
#include "game/money/BuildMoney.h"

namespace engine {
class RectTransform;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductContainer;

class MainHud : public engine::Component {
 public:
  // How far behind the money icon the notes' world target sits, in metres from the camera.
  static constexpr float kMoneyWorldDepth = 10.0f;
  static constexpr float kShakeToRedSeconds = 0.4f;
  static constexpr float kShakeBackSeconds = 0.2f;
  static constexpr float kMoneyPop = 0.25f;  // added to the scale at the punch's peak
  static constexpr float kMoneyPopSeconds = 0.3f;

  engine::Ref<engine::TextLabel> moneyText;
  engine::Ref<engine::TextLabel> inventoryText;
  engine::Ref<engine::TextLabel> islandText;
  // Its parent node is shown only while the player holds a ticket.
  engine::Ref<engine::TextLabel> ticketText;
  // Its parent node is shown only during a ride.
  engine::Ref<engine::TextLabel> segwayTimerText;
  engine::Ref<engine::RectTransform> moneyIconTransform;
  engine::Ref<engine::SceneNode> worldSpaceMoneyTransform;  // made at creation
  engine::TemplateRef<BuildMoney> buildMoneyPrefab;
  bool isInventoryShaking = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The value in decimal; a change of the figure pops the money text and icon.
  void SetMoneyText(int value);
  void SetIslandText(int value);
  // The count in decimal; its panel is hidden at 0 or below.
  void SetTicketText(int value);
  // The game player's carried count and its sequencer's capacity, "count/capacity". Also starts following
  // that player's stack when the HUD does not follow it yet (a player made after the HUD started).
  void SetInventoryText();
  // Red in 0.4 s, back to white in 0.2 s; asked again while it runs, nothing happens.
  void ShakeInventory();
  // `timer` seconds as two-digit minutes and seconds, "02:30"; 0 or less hides the countdown.
  void ShowSegwayTimer(int timer);
  // The settings button: opens a settings popup.
  void OnSettingsClick();

  // Minutes and seconds of `seconds`, each at least two digits: 150 -> "02:30", 59 -> "00:59".
  static std::string FormatTimer(int seconds);

  static void Register(engine::TypeRegistry& types);

 private:
  void SetTimerShown(bool shown);
  void FollowCarriedStack(ProductContainer* carried);
  void StopFollowing();
  // A punch already running is left to finish: during a burst of payments the figure pulses instead of
  // being held swollen by a punch restarted every tick.
  void PopMoney();

  engine::Ref<ProductContainer> mFollowed;
  engine::EventToken mFollowToken = 0;
  bool mStarted = false;
};

}  // namespace isles
