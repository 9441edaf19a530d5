#pragma once
// ProductAllocatorTarn: the game's general transfer point (factory inputs and outputs, storages, pick-up
// points). It keeps everything of ProductAllocaterBase but its transfer routine:
// - it takes the topmost product of the interactor's stack that it deals in (the stack decides, not the
//   order of `definitions`);
// - towards the player it plays the product's sound (the HUD's stack counter follows the stack itself);
// - "Money" products it hands out are not stacked: each flies to the interactor for 0.1 s and then credits
//   `moneyValue` to the balance (nothing when the point is gone before it lands). Money needs no room, so a
//   full stack still receives it; any other product at a full stack shakes the HUD's stack counter instead;
// - with `stopToInteract`, nothing moves while the player walks (actors at the point wait as well).
#include "framework/core/ProductAllocater.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductContainerBase;
class ProductDefinitionBase;
class ProductItem;

class ProductAllocatorTarn : public ProductAllocater {
 public:
  static constexpr float kMoneyFlightSeconds = 0.1f;

  // Editor fields.
  bool stopToInteract = false;
  int moneyValue = 0;

  engine::Routine InteractionCR(engine::Ref<engine::SceneNode> interactor) override;

  // The sound of `kind`, when `interactor` is the player.
  static void PlayerFeedback(const engine::SceneNode& interactor, const ProductDefinitionBase* kind);
  // The clip of a product kind handed over (-1: none) and whether it is pitched.
  static int SoundOf(const ProductDefinitionBase* kind);
  // The player is walking and `stopToInteract` holds the point.
  static bool PausedByWalking(bool stopToInteract);
  static bool IsMoney(const ProductDefinitionBase* kind);

  static void Register(engine::TypeRegistry& types);

 protected:
  // The first item of `source`, from the top down, whose kind is one of `definitions` (first equal kind in
  // list order); null when none matches.
  ProductDefinitionBase* TopmostKindIn(ProductContainerBase& source) const;

 private:
  // Takes the top `kind` out of the own container and flies it to `receiver`, crediting on arrival.
  void HandOutMoney(ProductDefinitionBase* kind, ProductContainerBase& receiver);
};

}  // namespace isles
