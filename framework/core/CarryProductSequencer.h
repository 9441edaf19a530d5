#pragma once
// CarryProductSequencer: a column standing on `offset`, each product on top of the ones below it (by the
// heights of their bounds). Products not yet stacked fly in through SequencerHelper and count as stacked
// once they land; the tuning of the flight is StackingConfig. Local units of the products' parent.
#include "engine/core/Math.h"
#include "framework/core/ProductContainerSequencerBase.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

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

  static void Register(engine::TypeRegistry& types);

 protected:
  // The resting rotation of a product that lands: identity, or a random tilt and turn when the tuning
  // scrambles carried stacks.
  static engine::Quat LandingRotation(const StackingConfig& config);
};

}  // namespace isles
