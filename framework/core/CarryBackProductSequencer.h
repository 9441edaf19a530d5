#pragma once
// CarryBackProductSequencer: columns of `stackHeight` products behind a character, products standing
// centre on centre from `offset`; each further column stands one product depth behind the one before.
#include "engine/core/Math.h"
#include "framework/core/ProductContainerSequencerBase.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class CarryBackProductSequencer : public ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return capacity; }
  void SetCapacity(int value) override {
    capacity = value;
    CapacityChanged();
  }
  void Reorder() override;

  int capacity = 5;
  engine::Vec3 offset{0.0f};
  int stackHeight = 12;  // positive

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
