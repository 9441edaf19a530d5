#pragma once
// RoadMoneyInteractor: the sign in front of a road or island build site. It works in one of three modes:
//   Money    (moneyAmount != -1) — while the player stands on it, every physics step pays the due ticks
//            from CurrentGame::money, each payment shown as a note hopping to the sign (BuildMoney). The
//            interval is the one that would finish the site in 5 s at one unit per tick (0.02 s to 0.3 s),
//            and only 0.02 of the time paid for is taken off the accumulated time, so each step pays more.
//   Ticket   (no price, a ticket in hand) — the ring fills while the player stands on it, then a ticket
//            is spent and the site built.
//   Rewarded (no price, no ticket) — the ring fills; completion comes through RewardedVideoCallback.
// Ticket changes switch the signs at once (CurrentGame::SetTicket calls RefreshAll).
//
// Keys: at Load the node is renamed to the site's name + "_interactor" before the key is first read, so the
// key is the owning building's key + "_" + site name + "_interactor". Stored progress depends on this:
//   key + "_money"  the money still required (-1 for a priceless sign);
//   key + "_unlock" 1 when the site's ticket pay-in point (which renames itself the same way) built it.
// Units: seconds, money units. The sign's routines run on this component and end with it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/money/TicketPayInPoint.h"

namespace engine {
class Collider;
class ImageElement;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Constructor;

class RoadMoneyInteractor : public TicketPayInPoint {
 public:
  enum class InteractorType { Money = 0, Rewarded = 1, Ticket = 2, Loading = 3 };

  static constexpr int kNoPrice = -1;
  static constexpr float kFinishSeconds = 5.0f;      // the payment interval would finish the site in this
  static constexpr float kShortestInterval = 0.02f;  // seconds
  static constexpr float kLongestInterval = 0.3f;    // seconds
  static constexpr float kPaidTimeTakenOff = 0.02f;  // share of the paid-for time taken off `_timer`
  static constexpr float kCanInteractHold = 0.5f;    // seconds

  bool interactWhileWalking = false;
  // -1: no money price. Raised at load to the stored remaining amount when that is larger.
  int moneyAmount = 0;
  int moneyForOneTick = 1;
  float tickDuration = 0.1f;  // interval set on entering; the payment step replaces it at once
  bool showArrow = false;
  engine::Ref<engine::SceneNode> arrow;
  engine::Ref<engine::ImageElement> _bg;
  engine::Ref<engine::ImageElement> _icon;
  engine::Ref<engine::ImageElement> _frame;
  engine::Ref<engine::ImageElement> rewardedAdIcon;
  engine::Ref<engine::ImageElement> ticketIcon;
  engine::Ref<engine::ImageElement> loadIcon;
  engine::RoutineHandle shakeRoutine;
  engine::Ref<engine::TextLabel> moneyText;
  engine::Ref<engine::TextLabel> infoText;
  bool canInteract = false;
  engine::RoutineHandle waitInteractCoroutine;
  bool isLoaded = false;
  float currentTickDuration = 0.0f;
  bool stopTriggerStay = false;  // a payment step is in progress
  float _timer = 0.0f;           // accumulated standing time
  float rewardedStartOffsetDuration = 0.2f;
  float rewardedDuration = 0.6f;

  void Start() override;
  void Load() override;

  // Virtual operations after StorableBehaviour's, in slot order.
  // storageKey() + "_money", `moneyAmount` when absent.
  virtual int requiredMoney();
  // Shows and stores the value and fills the ring; at 0 or less builds the site (animated).
  virtual void SetRequiredMoney(int value);
  // The Constructor on this node or its nearest ancestor (inactive ones too), looked up until found.
  virtual Constructor* constructor();
  // Shows the parts of the sign of the present mode. Nothing before Load.
  virtual void Refresh();
  // Stores 0, builds the site, refreshes the parent building's sites, stops filling and the arrow,
  // destroys this node. Once.
  void Build(bool _animate) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // The money payment step, at most one per physics step.
  void OnTriggerStay(engine::Collider& other) override;
  // The ring fills after rewardedStartOffsetDuration, in rewardedDuration.
  engine::Routine FillRoutine() override;

  // Starts the shake unless one is running.
  void ShakeConstructionSite(bool shakeColor, float lifetime, float freq);
  // Switches the pointer above the sign on or off (the goal guide points with it); the arrow goes with the
  // sign once the site is built.
  void ShowArrow(bool shown);

  // Refresh() on every sign under Lazy::gameShop, inactive ones included; nothing without a game shop.
  static void RefreshAll();

  static void Register(engine::TypeRegistry& types);

 private:
  InteractorType interactorType() const;
  engine::Routine WaitInteract();
  engine::Routine ClearStopTriggerStay();
  engine::Routine ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime, float freq);
  // Step 6 of the money step: adds the step time and pays the due ticks.
  void PayDueTicks();
  void SetRing(int required);
  static bool IsPlayerCollider(const engine::Collider& other);
};

}  // namespace isles
