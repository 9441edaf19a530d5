#pragma once
// MoneyInteractor: the pay-in point of a build site. While the player stands in its trigger volume and the
// site is available, money moves from CurrentGame::money into the site in ticks that come faster the longer
// the player stays still; walking pauses paying and restarts it slowly. The amount still required is stored
// under storageKey() + "_money" on every tick; at 0 the point builds its site and destroys its own node.
//
// Key: at Load the node is renamed to the site's name + "_interactor" before the key is first read, so the
// key is the owning building's key + "_" + site name + "_interactor". Stored progress depends on this.
//
// The pay-in routine runs on the player's component (handle in `ticker`); the point stops it when the
// player leaves, when it builds and when it is destroyed.
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/construction/PayInPoint.h"

namespace engine {
class Collider;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Constructor;

class MoneyInteractor : public PayInPoint {
 public:
  static constexpr float kTickShrink = 0.95f;      // the interval's factor per frame while paying
  static constexpr float kShortestTick = 0.0001f;  // seconds

  int moneyAmount = 0;  // price of the site
  engine::Ref<engine::TextLabel> moneyText;
  float tickDuration = 0.1f;  // starting interval between ticks, seconds
  int moneyForOneTick = 1;
  engine::RoutineHandle ticker;
  bool isInteracting = false;

  void Load() override;
  // Virtual operations after StorableBehaviour's, in slot order.
  virtual int requiredMoney();
  // Shows and stores the value; at 0 or less builds the site (animated).
  virtual void SetRequiredMoney(int value);
  // The Constructor on this node or an ancestor (inactive ones too), looked up until found.
  virtual Constructor* constructor();
  // Stores 0, builds the site, refreshes the parent building's sites, stops paying, destroys this node.
  virtual void Build(bool animate);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  virtual engine::Routine TickMoney();

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 protected:
  // The component the pay-in routine runs on.
  engine::Ref<engine::Component> tickerRunner;

  void StopTicker();
  // `moneyForOneTick` × n, never more than `required`, computed without overflow.
  int DuePayment(long long ticks, int required) const;
  // The routine behind TickMoney: ticks due every frame while the player stays, the interval shrinking
  // each frame. With `whileMoving` time runs and the interval shrinks whatever the joystick does;
  // otherwise only at rest, and moving restarts the interval.
  engine::Routine RunTickMoney(bool whileMoving);
  // Pays for `ticks` ticks of `required`: takes them from the balance (all of it when short) and lowers
  // the amount still required, which may build the site.
  virtual void PayTicks(long long ticks, int required);
};

}  // namespace isles
