#pragma once
// ProductNodeSequencer: a pile on the ground in a 3D grid — rows of `xStackingLimit` along x,
// `zStackingLimit` rows along z per layer, layers upwards — starting at `_defaultOffset`. Products move
// into their cells over 0.3 s and count as stacked at once.
#include "engine/core/Math.h"
#include "framework/core/ProductContainerSequencerBase.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductNodeSequencer : public ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return capacity; }
  void SetCapacity(int value) override {
    capacity = value;
    CapacityChanged();
  }
  void Reorder() override;

  engine::Vec3 _defaultOffset{0.0f};
  float _stackingOffsetY = 0.2f;
  float _stackingOffsetX = 0.2f;
  float _stackingOffsetZ = 0.2f;
  int xStackingLimit = 3;
  int zStackingLimit = 3;
  int capacity = 30;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
