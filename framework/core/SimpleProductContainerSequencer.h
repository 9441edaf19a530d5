#pragma once
// SimpleProductContainerSequencer: products in a straight line from `offset`, one `arrangeOffset` apart,
// every product re-tweened on each Reorder(). Local units, seconds.
#include "engine/core/Math.h"
#include "framework/core/ProductContainerSequencerBase.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class SimpleProductContainerSequencer : public ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return capactiy; }
  void SetCapacity(int value) override {
    capactiy = value;
    CapacityChanged();
  }
  void Reorder() override;

  int capactiy = 5;
  engine::Vec3 offset{0.0f};
  engine::Vec3 arrangeOffset{0.0f};
  float tweenDuration = 0.3f;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
