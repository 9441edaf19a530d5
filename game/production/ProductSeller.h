#pragma once
// ProductSeller: the market. It buys one product per demandDuration + interactDuration from whoever stands
// at it (the player, or an actor: the role does not matter, and it never gives anything): the topmost
// product of the stack it deals in, at a fixed price per kind, credited at once with a note flying from the
// market to the player. The sold product goes onto the market's own pile, which is cleared every cycle.
// The market needs its own container; without one it sells nothing (logged once).
#include <string_view>

#include "framework/core/ProductAllocater.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductContainerBase;
class ProductDefinitionBase;

class ProductSeller : public ProductAllocater {
 public:
  // Editor field: nothing is sold while the player walks.
  bool stopToInteract = false;

  void Awake() override;
  engine::Routine InteractionCR(engine::Ref<engine::SceneNode> interactor) override;

  // Money per item of the kind named `kind`: Log 2, Plank 4, Stone 8, Brick 16, anything else 0.
  static int SalePrice(std::string_view kind);

  static void Register(engine::TypeRegistry& types);

 private:
  ProductDefinitionBase* TopmostKindIn(ProductContainerBase& source) const;
};

}  // namespace isles
