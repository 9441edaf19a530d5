#pragma once
// ConstructorRewardInteractor: the pay-in point of a build site that costs one ticket. While the player
// stands in its trigger volume the ring fills (after `startOffsetDuration`, over `duration` seconds,
// linear); when it is full and CurrentGame::ticket > 0, one ticket is spent and the site is built. Leaving
// early drains the ring in 0.2 s and spends nothing. The site's availability follows the ticket count (the
// site's own UpdateIcon), so the point ignores the player while the site is not available.
//
// Key: at Load the node is renamed to the site's name + "_interactor" before the key is first read, so the
// key is the owning building's key + "_" + site name + "_interactor"; storageKey() + "_unlock" is 1 once the
// site is built (the site's road sign, which renames itself the same way, reads the same flag). Stored
// progress depends on this. Every animated ticket build plays sound clip 1 twice (each play is also a light
// haptic tap). Units: seconds. The fill routine runs on this component and ends with it.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/money/TicketPayInPoint.h"

namespace engine {
class Collider;
class ImageElement;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Constructor;

class ConstructorRewardInteractor : public TicketPayInPoint {
 public:
  float startOffsetDuration = 0.2f;         // wait before the ring starts filling
  float duration = 1.0f;                    // time for the ring to fill
  engine::Ref<engine::ImageElement> icon;   // part of the sign; not driven here
  engine::Ref<engine::TextLabel> infoText;  // shows the site's caption

  void Load() override;

  // Virtual operations after StorableBehaviour's, in slot order.
  // storageKey() + "_unlock" is 1 (absent counts as 0).
  virtual bool isUnlock();
  // Stores 1 or 0; true also builds the site, animated.
  virtual void SetIsUnlock(bool value);
  // The Constructor on this node or its nearest ancestor (inactive ones too), looked up until found.
  virtual Constructor* constructor();

 protected:
  // Stores the unlock, builds the site, plays clip 1 when animated, refreshes the whole map, stops the
  // routines and destroys this node. Once.
  void Build(bool _animate) override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // The ring fills after startOffsetDuration, in `duration`.
  engine::Routine FillRoutine() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
