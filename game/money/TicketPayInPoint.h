#pragma once
// TicketPayInPoint: a pay-in point that a ticket opens. While the player stands on it the ring fills
// (after a short wait); when it is full a ticket is spent and the site built, and without a ticket the
// ring stays full until the player leaves. Leaving drains the ring. A rewarded video's success would build
// the site the same way; nothing in the game shows one. Units: seconds. The fill routine runs on this
// component and ends with it.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/construction/PayInPoint.h"
#include "game/money/SignEffects.h"

namespace engine {
class ImageElement;
}  // namespace engine

namespace isles {

class TicketPayInPoint : public PayInPoint {
 public:
  static constexpr int kBuiltClip = 1;
  static constexpr float kDrainSeconds = SignEffects::kDrainSeconds;

  engine::Ref<engine::ImageElement> fillImage;
  engine::RoutineHandle ticker;  // the fill routine
  bool isInteracting = false;

  // Empties the ring and stops filling.
  void CancelInteraction();
  // The rewarded video's outcome: false cancels, true builds (and plays clip 1).
  void RewardedVideoCallback(bool result);

 protected:
  // Builds the site under the point and destroys the point. Once.
  virtual void Build(bool _animate) = 0;
  // The fill for this kind of point (FillRing with its own timings).
  virtual engine::Routine FillRoutine() = 0;

  // Restarts the fill for the player who came in.
  void StartFilling();
  // Waits `offset`, fills the ring in `seconds`, then spends a ticket, builds and plays clip 1; ends
  // without a ticket. Nothing when the player has already left.
  engine::Routine FillRing(float offset, float seconds);
  void StopTicker();
};

}  // namespace isles
