#pragma once
// CarryProductSequencer: a column standing on `offset`, each product on top of the ones below it (by the
// heights of their bounds); with a `columnHeight`, further columns beside and behind it once one is full.
// Products not yet stacked fly in through SequencerHelper and count as stacked once they land; the tuning of
// the flight is StackingConfig. Local units of the products' parent.
#include "engine/core/Math.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/StackLayout.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductItem;
class StackingConfig;

class CarryProductSequencer : public ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return capactiy; }
  void SetCapacity(int value) override {
    capactiy = value;
    CapacityChanged();
  }
  void Reorder() override;

  int capactiy = 5;
  // Kept for the scene data; flights take StackingConfig::AnimDuration.
  float tweenDuration = 0.3f;
  engine::Vec3 offset{0.0f};
  // The tallest a column may grow (local units); a product that would rise above it starts a new column
  // beside or behind (StackLayout's CarryColumnWalk). 0 or less: one column, however tall.
  float columnHeight = 0.0f;
  // How wide a row of columns side by side may be; 0: one column to a row.
  float rowWidth = 0.0f;

  static void Register(engine::TypeRegistry& types);

 protected:
  // The resting rotation of a product that lands: identity, or a random tilt and turn when the tuning
  // scrambles carried stacks.
  static engine::Quat LandingRotation(const StackingConfig& config);
  // The next place of the walk for `product`, by the size of its bounds.
  static stack_layout::CarryColumnWalk::Place NextPlace(stack_layout::CarryColumnWalk& walk, ProductItem& product);
};

}  // namespace isles
