#pragma once
// ConstructorProductInteractor: the pay-in point of a build site that asks for products and, optionally,
// money. While the player stands still in its trigger volume it takes one product of each missing kind from
// the player's carried stack every `productTickDuration` seconds and money in accelerating ticks from
// CurrentGame::money (the interval shrinks by 5 % per still frame, down to 0.0001 s; walking resets it to
// `tickDuration` and freezes both timers). A row of icons with counts shows what is still missing (row 0 is
// money, row i + 1 requirement i). When nothing is missing the site is built and this node destroyed.
//
// Keys: at Load the node is renamed to the site's name + "_interactor" before the key is first read, so the
// key is the owning building's key + "_" + site name + "_interactor". Stored progress depends on this:
//   key            the JSON of `requirements` (RequirementsSaveData), written after every product tick,
//                  only when isPermanent; read back by position;
//   key + "_money" the money still missing, written on every payment whether permanent or not.
// Units: seconds, money units. The routine runs on this component and ends with it.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"
#include "framework/construction/ConstructorItemUI.h"
#include "framework/construction/PayInPoint.h"
#include "framework/construction/RequirementsSaveData.h"

namespace engine {
class Collider;
class RectTransform;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Constructor;
class ProductContainerBase;

class ConstructorProductInteractor : public PayInPoint {
 public:
  static constexpr float kTickShrink = 0.95f;      // the money interval's factor per still frame
  static constexpr float kShortestTick = 0.0001f;  // seconds
  static constexpr float kFlightSeconds = 0.2f;    // a taken product flies to the point...
  static constexpr float kShrinkSeconds = 0.3f;    // ...and shrinks away

  engine::Ref<engine::SceneNode> uiContents;  // parent of the requirement rows (with their layout group)
  // The sign's backing panel, sized to the rows still shown (SignPanel.h) at every Refresh; optional.
  engine::Ref<engine::RectTransform> panel;
  engine::Vec2 panelMargin{0.0f};   // canvas units around the rows on each side
  engine::Vec2 panelMinimum{0.0f};  // the panel never gets smaller than this
  engine::TemplateRef<ConstructorItemUI> constructorItemUIPrefab;
  std::string moneySprite;  // icon of the money row
  RequirementsSaveData requirements;
  int moneyAmount = 0;  // the initial requiredMoney
  float tickDuration = 0.1f;
  int moneyForOneTick = 1;
  float productTickDuration = 0.1f;
  engine::RoutineHandle ticker;
  bool isInteracting = false;

  void Load() override;
  // Only when isPermanent: the JSON of `requirements` under storageKey().
  void Save() override;

  // Virtual operations after StorableBehaviour's, in slot order.
  // storageKey() + "_money", `moneyAmount` when absent.
  virtual int requiredMoney();
  // Stored at once, permanent or not.
  virtual void SetRequiredMoney(int value);
  // The Constructor on this node or its nearest ancestor (inactive ones too), looked up until found.
  virtual Constructor* constructor();
  // Stores 0 money, builds the site, refreshes the parent building's sites, stops the routines and
  // destroys this node. Once.
  virtual void Build(bool _animate);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // The pay-in routine for the player node `_interactor` (its ProductContainerBase, on it or above it, is the
  // carried stack).
  virtual engine::Routine Tick(engine::Ref<engine::SceneNode> _interactor);

  // Creates the rows on first use; hides the rows whose amount is done (they never come back) and rewrites
  // the others; then fits the panel to the rows left.
  void Refresh();

  static void Register(engine::TypeRegistry& types);

 protected:
  // The routine behind Tick. With `whileMoving` the timers advance and the interval shrinks whether the
  // joystick is deflected or not (a subclass's option); otherwise only while it is at rest.
  engine::Routine RunTick(engine::Ref<engine::SceneNode> _interactor, bool whileMoving);
  // One of each missing kind the container holds, in configured order, flown to this point; then Save().
  void TakeProducts(ProductContainerBase* container);
  // `moneyForOneTick` × ticks, no more than `required`, taken from the balance (all of it when short).
  void PayMoney(long long ticks);
  void StopTicker();
};

}  // namespace isles
