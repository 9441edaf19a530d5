/*
 * Runs the ring fill of a ticket point: entering starts one routine, which spends a ticket and
 * builds when the ring is full, and leaving stops it and drains the ring.
 */
#include "game/money/TicketPayInPoint.h"

#include "engine/ui/ImageElement.h"
#include "framework/core/CurrentGame.h"
#include "game/ui/AudioManager.h"

namespace isles {

namespace {
constexpr const char* kTicketIcon = "ticket";
}  // namespace

void TicketPayInPoint::StartFilling() {
  isInteracting = true;
  // A fill still running is stopped first, so two routines cannot each spend a ticket.
  StopTicker();
  ticker = StartRoutine(FillRoutine());
}

engine::Routine TicketPayInPoint::FillRing(float offset, float seconds) {
  if (!isInteracting) co_return;
  co_await engine::Wait::Seconds(offset);
  co_await SignEffects::FillRing(fillImage.Get(), seconds);
  // Read after the waits, as the count may have changed while the ring filled.
  const int tickets = CurrentGame::ticket();
  if (tickets <= 0) co_return;  // the ring stays full until the player leaves
  CurrentGame::SetTicket(tickets - 1);
  ShowPaid(1, kTicketIcon);
  Build(true);
  AudioManager::PlayAudioClip(kBuiltClip, false);
}

void TicketPayInPoint::CancelInteraction() {
  isInteracting = false;
  SignEffects::DrainRing(fillImage.Get());
  StopTicker();
}

void TicketPayInPoint::RewardedVideoCallback(bool result) {
  if (!result) {
    CancelInteraction();
    return;
  }
  if (mBuilt) return;
  Build(true);
  AudioManager::PlayAudioClip(kBuiltClip, false);
}

void TicketPayInPoint::StopTicker() {
  StopRoutine(ticker);
  ticker = {};
}

}  // namespace isles
