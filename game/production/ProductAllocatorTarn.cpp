/*
 * Runs the exchange of products between a transfer point and an actor beside it. Each turn of
 * InteractionCR() first tries to take one item from the actor and, if that attempt did not happen,
 * to give one, then pauses for `interactDuration`. A kind is picked before the progress wait and
 * everything it relies on is tested again afterwards, because stacks and nodes can change
 * meanwhile. Ordinary items go from container to container through UseProduct() and Pull(); money
 * leaves through HandOutMoney() and is credited when the note lands.
 */
#include "game/production/ProductAllocatorTarn.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ListExtensions.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingAmounts.h"
#include "game/ui/MainHud.h"

namespace isles {

namespace {
constexpr int kWoodClip = 3;
constexpr int kStoneClip = 2;
constexpr int kMoneyClip = 5;

// The kind of the top live item; null for an empty stack.
ProductDefinitionBase* TopKind(const ProductContainerBase& source) {
  for (auto it = source.products.rbegin(); it != source.products.rend(); ++it) {
    // The first live item settles the answer, even if its definition is null; nothing deeper is
    // looked at.
    if (const ProductItem* item = it->Get()) return item->definition.Get();
  }
  return nullptr;
}
}  // namespace

// Goes by the definition's name, so renaming a product changes its sound. -1 means no sound, which
// PlayerFeedback() tests for.
int ProductAllocatorTarn::SoundOf(const ProductDefinitionBase* kind) {
  if (kind == nullptr) return -1;
  const std::string& name = kind->GetName();
  if (name == "Log" || name == "Plank") return kWoodClip;
  if (name == "Stone" || name == "Brick") return kStoneClip;
  return -1;
}

bool ProductAllocatorTarn::IsMoney(const ProductDefinitionBase* kind) {
  return kind != nullptr && kind->GetName() == "Money";
}

void ProductAllocatorTarn::PlayerFeedback(const engine::SceneNode& interactor, const ProductDefinitionBase* kind) {
  // Exchanges with actors not tagged Player stay silent.
  if (!interactor.CompareTag("Player")) return;
  if (const int clip = SoundOf(kind); clip >= 0) AudioManager::PlayAudioClip(clip, true);
}

bool ProductAllocatorTarn::PausedByWalking(bool stopToInteract) {
  if (!stopToInteract) return false;
  const GamePlayer* player = Lazy::gamePlayer.Get();
  // A missing player counts as standing still, so the exchange goes on.
  return player != nullptr && player->isWalking;
}

ProductDefinitionBase* ProductAllocatorTarn::TopmostKindIn(ProductContainerBase& source) const {
  // Items are the outer loop, so the stack's order wins over that of `definitions`. With Log below
  // Stone and definitions {Log, Stone}, the result is Stone.
  for (auto it = source.products.rbegin(); it != source.products.rend(); ++it) {
    const ProductItem* item = it->Get();
    if (item == nullptr) continue;
    for (const auto& kind : definitions) {
      if (kind && item->definition == kind) return kind.Get();
    }
  }
  return nullptr;
}

void ProductAllocatorTarn::HandOutMoney(ProductDefinitionBase* kind, ProductContainerBase& receiver) {
  ProductItem* item = container->UseProduct(kind, &receiver.GetNode());
  // No item taken means no sound, no flight and no payment.
  if (item == nullptr) return;
  AudioManager::PlayAudioClip(kMoneyClip, false);
  engine::SceneNode& note = item->GetNode();
  // Ends any tween still running on the note, which would otherwise pull it about during its
  // flight.
  engine::Tweens::Kill(note);
  // The target is the receiver's position at this moment; the note does not follow a receiver that
  // walks on.
  engine::Tweens::Move(note, receiver.GetNode().GetPosition(), kMoneyFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<ProductAllocatorTarn>(this), note = engine::Ref<engine::SceneNode>(note)] {
        // A point destroyed meanwhile pays nothing for the notes it had in the air.
        if (self) {
          // The balance rises on landing, not when the note leaves the stack, so money in the air
          // is not yet counted.
          CurrentGame::SetMoney(CurrentGame::money() + self->moneyValue);
          FloatingAmounts::Gain(self->GetNode(), self->moneyValue);
        }
        // Kept outside the test on `self`, so the note is removed even when its point no longer
        // exists.
        if (note) note->GetWorld()->Destroy(*note);
      });
}

engine::Routine ProductAllocatorTarn::InteractionCR(engine::Ref<engine::SceneNode> interactor) {
  // On an actor the routine can outlive this point; after every wait it goes on only while the point exists.
  const engine::Ref<ProductAllocatorTarn> self(this);
  while (interactor) {
    // Container and role are looked up afresh each turn, so a change in either takes effect on the
    // next one. Without a container both halves are skipped and the loop just waits.
    const engine::Ref<ProductContainerBase> other = interactor->GetComponent<ProductContainerBase>();
    const int role = RoleOf(*interactor);
    bool moved = false;
    // Sampled once per turn: a player who starts walking during a progress wait still completes
    // that transfer.
    const bool paused = PausedByWalking(stopToInteract);

    // Role -1 can only give to the point and role 1 can only receive; role 0 does whichever of the
    // two the point's job flags allow, with taking tried first.
    if (other && !paused && ((role == 0 && demandJob) || role == -1)) {
      // A point without a container consumes what it takes: the item leaves the actor's stack and
      // its node is destroyed.
      if (!container) {
        if (const engine::Ref<ProductDefinitionBase> kind = FirstKindIn(*other)) {
          StartProgress(GetNode(), demandDuration);
          co_await engine::Wait::Seconds(demandDuration);
          if (!self) co_return;
          if (other && kind && other->HasProduct(kind.Get())) {
            if (ProductItem* item = other->UseProduct(kind.Get(), nullptr)) GetWorld()->Destroy(item->GetNode());
          }
          // Set even if the item had gone by the end of the wait, so a turn spent on taking never
          // goes on to giving.
          moved = true;
        }
      } else if (container->Available()) {
        if (const engine::Ref<ProductDefinitionBase> kind = TopmostKindIn(*other)) {
          StartProgress(container->GetNode(), demandDuration);
          co_await engine::Wait::Seconds(demandDuration);
          if (!self) co_return;
          // Both ends are checked again: during the wait the actor may have lost the item, or
          // another actor may have filled the container.
          if (other && kind && container && interactor && container->Available() && other->HasProduct(kind.Get())) {
            if (ProductItem* item = other->UseProduct(kind.Get(), &container->GetNode())) {
              container->Pull(*item, interactor.Get());
              PlayerFeedback(*interactor, kind.Get());
            }
          }
          // Tested apart from the transfer above, so it also applies when the container was filled
          // by someone else during the wait.
          if (container && !container->Available()) ReleaseFromManagers();
          moved = true;
        }
      }
    }

    if (!moved && other && !paused && ((role == 0 && supplyJob) || role == 1)) {
      if (other->Available()) {
        if (!container) {
          // Guards the random pick below, which needs at least one definition. This branch makes a
          // new product each time instead of drawing on a stock.
          if (!definitions.empty()) {
            const engine::Ref<ProductDefinitionBase> kind = ListExtensions::GetRandom(definitions);
            StartProgress(other->GetNode(), supplyDuration);
            co_await engine::Wait::Seconds(supplyDuration);
            if (!self) co_return;
            if (other && kind && interactor && other->Available()) {
              if (ProductItem* item = kind->Generate(&GetNode())) {
                other->Pull(*item, nullptr);
                PlayerFeedback(*interactor, kind.Get());
              }
            }
          }
        } else if (const engine::Ref<ProductDefinitionBase> kind = TopKind(*container)) {
          StartProgress(other->GetNode(), supplyDuration);
          co_await engine::Wait::Seconds(supplyDuration);
          if (!self) co_return;
          if (other && kind && container && interactor && container->HasProduct(kind.Get())) {
            // Money is tested before room, so a note is paid out even if the receiver filled up
            // during the wait.
            if (IsMoney(kind.Get())) {
              HandOutMoney(kind.Get(), *other);
            } else if (other->Available()) {
              if (ProductItem* item = container->UseProduct(kind.Get(), &other->GetNode())) {
                other->Pull(*item, interactor.Get());
                PlayerFeedback(*interactor, kind.Get());
              }
            }
          }
        }
      } else if (const engine::Ref<ProductDefinitionBase> kind = container ? TopKind(*container) : nullptr) {
        // The receiver is full here. Money still goes out, as it takes no place in the stack; for
        // other goods the same wait ends in a shake of the inventory display and the item stays
        // where it is.
        StartProgress(other->GetNode(), supplyDuration);
        co_await engine::Wait::Seconds(supplyDuration);
        if (!self) co_return;
        if (other && kind && container && container->HasProduct(kind.Get())) {
          if (IsMoney(kind.Get())) {
            HandOutMoney(kind.Get(), *other);
          } else if (MainHud* hud = Lazy::mainHud.Get()) {
            hud->ShakeInventory();
          }
        }
      }
    }

    // Reached on every completed turn, paused or idle ones included; without it a turn with
    // nothing to do would loop without ever giving up control.
    co_await engine::Wait::Seconds(interactDuration);
    if (!self) co_return;
  }
}

void ProductAllocatorTarn::Register(engine::TypeRegistry& types) {
  // The base class is named so that the fields it registers apply here too; just the two added
  // fields are listed.
  types.ComponentClass<ProductAllocatorTarn>("ProductAllocatorTarn")
      .Base<ProductAllocater>()
      .Field("stopToInteract", &ProductAllocatorTarn::stopToInteract)
      .Field("moneyValue", &ProductAllocatorTarn::moneyValue);
}

}  // namespace isles
