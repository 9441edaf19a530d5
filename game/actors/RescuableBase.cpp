/*
 * Carries out a rescue once and repeats its effect on later starts. Start places the waiting
 * marker while the stored flag is unset and launches a delayed routine; the player's touch stores
 * the flag, activates the character, celebrates and joins at once. The stored flag and
 * rescuedThisRun_ together decide which of the two paths sends the character to work.
 */
#include "game/actors/RescuableBase.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"

namespace isles {

namespace {

// Picks the first trigger among the node's colliders, so solid colliders on the same node are left
// in place.
engine::Collider* TriggerOf(const engine::SceneNode& node) {
  std::vector<engine::Collider*> colliders;
  node.GetComponents(colliders);
  for (engine::Collider* collider : colliders) {
    if (collider->IsTrigger()) return collider;
  }
  return nullptr;
}

}  // namespace

const engine::Vec3 RescuableBase::kJoinedTextOffset{0.0f, 2.3f, 0.0f};

std::string RescuableBase::Key() const { return GetNode().GetName() + "_Rescued"; }

// A key that was never written reads as 0, which means still waiting.
bool RescuableBase::IsRescued() const { return engine::Prefs::GetInt(Key(), 0) == 1; }

void RescuableBase::SetIsRescued(bool /*value*/) {
  engine::Prefs::SetInt(Key(), 1);
  Activate();
}

void RescuableBase::Activate() {
  ActivateCharacter();
  if (engine::Collider* trigger = TriggerOf(GetNode())) GetWorld()->Destroy(*trigger);
  if (engine::SceneNode* node = marker_.Get()) GetWorld()->Destroy(*node);
  marker_.Reset();
}

void RescuableBase::Start() {
  if (!IsRescued()) ShowWaiting();
  StartRoutine(StartCR());
}

void RescuableBase::ShowWaiting() {
  if (!waitingMarker || marker_) return;
  marker_ = engine::Instantiate(waitingMarker, &GetNode());
}

void RescuableBase::Celebrate() {
  AudioManager::PlayAudioClip(kRescueClip, false);
  if (joinedText.empty()) return;
  FloatingTextSpawner* spawner = FloatingTextSpawner::instance.Get();
  if (spawner == nullptr) return;
  FloatingText* floating =
      spawner->SpawnFloatingText(joinedText, GetNode().GetPosition(), kJoinedTextOffset, kJoinedTextSeconds);
  if (floating == nullptr) return;
  // The template's picture is a coin, and a new crew member is no money: the text stands alone, centred.
  if (floating->sprRenderer) floating->sprRenderer->GetNode().SetActive(false);
  if (engine::TextLabel* label = floating->text.Get()) {
    label->alignment = engine::Alignment::MiddleCenter;
    if (auto* rect = label->GetNode().GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({0.0f, 0.0f});
      // Only the width changes; the label keeps the height its template gave it.
      rect->SetSizeDelta({kJoinedTextWidth, rect->GetSizeDelta().y});
    }
  }
}

engine::Routine RescuableBase::StartCR() {
  // Runs before the wait, so a touch during the delay can find the AI already taken.
  TakeCharacter();
  co_await engine::Wait::Seconds(kRejoinDelaySeconds);
  // A touch during this first second has already sent the character to work; a second Join would queue a
  // worker twice or run a second tour beside the first.
  if (!IsRescued() || rescuedThisRun_) co_return;
  Activate();
  Join();
}

void RescuableBase::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (IsRescued()) return;
  SetIsRescued(true);
  // Set here and not in SetIsRescued: when other code sets the flag during the delay, StartCR
  // still performs the Join.
  rescuedThisRun_ = true;
  Celebrate();
  Join();
}

}  // namespace isles
