/*
 * Takes one kind of product from the player's stack, one per tick, until the stored remaining
 * amount reaches 0, then builds the road section. Entering the volume starts Tick, which lowers
 * the amount and hands each item to TakeOne; the landing of an item, not the tick, triggers the
 * live build. The amount lives in Prefs, so Load resumes a part-paid section.
 */
#include "game/construction/RoadPartConstructorInteractor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/construction/RoadConstructor.h"
#include "game/player/GamePlayer.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

void RoadPartConstructorInteractor::Load() {
  // The key must keep the scene name: read it before the rename.
  storageKey();
  if (const RoadConstructor* site = constructor()) {
    // The sibling index keeps several points under one site apart: a site named "Road" with its
    // point at index 2 gives "Road_2_interactor".
    GetNode().SetName(site->GetNode().GetName() + "_" + std::to_string(GetNode().GetSiblingIndex()) + "_interactor");
  } else {
    engine::Log::Warning("roads", "road pay-in point '" + GetNode().GetName() + "' stands under no road site");
  }
  const int remaining = requiredAmount();
  ShowAmount(remaining);
  // A stored 0 means everything was paid earlier, even if the run ended during the last flight;
  // the section is then laid silently.
  if (remaining <= 0) Build(false);
}

int RoadPartConstructorInteractor::requiredAmount() {
  // amountNeeded counts only until a payment is stored: with 5 needed and 3 taken the stored value
  // is 2, and that is what the next Load finds.
  return engine::Prefs::GetInt(storageKey() + "_amount", amountNeeded);
}

void RoadPartConstructorInteractor::SetRequiredAmount(int value) {
  engine::Prefs::SetInt(storageKey() + "_amount", value);
  ShowAmount(value);
}

void RoadPartConstructorInteractor::ShowAmount(int value) {
  if (engine::TextLabel* label = amountText.Get()) label->text = std::to_string(value > 0 ? value : 0);
}

RoadConstructor* RoadPartConstructorInteractor::constructor() {
  if (!mConstructor) mConstructor = GetNode().GetComponentInParent<RoadConstructor>(true);
  return mConstructor.Get();
}

void RoadPartConstructorInteractor::Build(bool _animate) {
  // Once: the node lives on until the end of the frame, and a second build would lay a second section.
  if (mBuilt) return;
  // Set before the site builds, so that a call coming back here during that build returns at once.
  mBuilt = true;
  if (RoadConstructor* site = constructor()) site->Build(_animate);
  StopTicker();
  isInteracting = false;
  GetWorld()->Destroy(GetNode());
}

void RoadPartConstructorInteractor::OnTriggerEnter(engine::Collider& other) {
  if (mBuilt || !other.CompareTag("Player")) return;
  isInteracting = true;
  StopTicker();
  // The routine runs on the player, so that hiding this point's node does not cut a flight short.
  engine::Component* runner = other.GetNode().GetComponentInParent<GamePlayer>();
  if (runner == nullptr) runner = Lazy::gamePlayer.Get();
  if (runner == nullptr) runner = this;
  ticker = runner->StartRoutine(Tick(&other.GetNode()));
  mTickerRunner = runner;
}

void RoadPartConstructorInteractor::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  isInteracting = false;
  StopTicker();
}

// The ticker normally runs on the player, so it would not end with this point by itself.
void RoadPartConstructorInteractor::OnDestroy() { StopTicker(); }

void RoadPartConstructorInteractor::StopTicker() {
  // The routine is stopped on the component that started it, hence the remembered runner. Clearing
  // both afterwards makes a repeated call do nothing.
  if (engine::Component* runner = mTickerRunner.Get()) runner->StopRoutine(ticker);
  ticker = {};
  mTickerRunner.Reset();
}

engine::Routine RoadPartConstructorInteractor::Tick(engine::Ref<engine::SceneNode> _interactor) {
  const engine::Ref<RoadPartConstructorInteractor> self(this);
  engine::Ref<ProductContainerBase> container;
  if (engine::SceneNode* node = _interactor.Get()) container = node->GetComponentInParent<ProductContainerBase>();

  while (self && isInteracting) {
    co_await engine::Wait::Seconds(tickDuration);
    // The point may have been destroyed or built during the wait, so self is tested before any
    // member is read.
    if (!self || mBuilt) co_return;
    ProductContainerBase* stack = container.Get();
    if (requiredAmount() > 0 && stack != nullptr && stack->HasProduct(productDefinition.Get())) {
      // Stored before the flight starts, so a product in the air is already counted and leaving
      // the volume does not undo it.
      SetRequiredAmount(requiredAmount() - 1);
      if (ProductItem* item = stack->UseProduct(productDefinition.Get(), &GetNode())) {
        TakeOne(item->GetNode());
        if (const ProductDefinitionBase* kind = productDefinition.Get())
          FloatingAmounts::Payment(GetNode(), 1, kind->icon);
      }
    }
    if (requiredAmount() <= 0) co_return;
  }
}

void RoadPartConstructorInteractor::TakeOne(engine::SceneNode& item) {
  // Must come before the tweens: the local rotation of zero is then relative to this point, so the
  // item lands aligned with it.
  item.SetParent(&GetNode());
  engine::Tweens::Kill(item);
  engine::Tweens::RotateLocal(item, engine::Vec3(0.0f), kFlightSeconds).SetEase(engine::Ease::Linear);
  engine::Tweens::Move(item, GetNode().GetPosition(), kFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<RoadPartConstructorInteractor>(this),
                   taken = engine::Ref<engine::SceneNode>(&item)] {
        if (engine::SceneNode* node = taken.Get()) node->GetWorld()->Destroy(*node);
        // When flights overlap, an earlier item can land after the last one was counted, and that
        // landing already builds.
        if (RoadPartConstructorInteractor* point = self.Get(); point != nullptr && point->requiredAmount() <= 0) {
          point->Build(true);
        }
      });
}

void RoadPartConstructorInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RoadPartConstructorInteractor>("RoadPartConstructorInteractor")
      .Base<StorableBehaviour>()
      .Field("productDefinition", &RoadPartConstructorInteractor::productDefinition)
      .Field("amountNeeded", &RoadPartConstructorInteractor::amountNeeded)
      .Field("tickDuration", &RoadPartConstructorInteractor::tickDuration)
      .Field("amountText", &RoadPartConstructorInteractor::amountText);
}

}  // namespace isles
