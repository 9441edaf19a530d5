/*
 * Works out a place for each carried product by running a column walk over the container in list
 * order, and sends the ones not yet stacked flying there. A product's isStacked flag turns true in
 * the flight's callback, and later Reorders then leave that product where it is. The stacker is
 * notified at the end of each pass that has a container.
 */
#include "framework/core/CarryProductSequencer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SequencerHelper.h"
#include "framework/core/StackLayout.h"
#include "framework/core/StackingConfig.h"

namespace isles {

stack_layout::CarryColumnWalk::Place CarryProductSequencer::NextPlace(stack_layout::CarryColumnWalk& walk,
                                                                      ProductItem& product) {
  const engine::Bounds& b = product.bounds();
  return walk.Next(b.Max() - b.Min());
}

engine::Quat CarryProductSequencer::LandingRotation(const StackingConfig& config) {
  // Returns before any draw, so unscrambled stacks use up no random numbers.
  if (!config.ScrambleCharacterStacks) return engine::kIdentityRotation;
  const engine::Vec3 max = config.MaxScrambleAngle;
  // The draws come in this order so a seeded run lays its stacks out the same way every time.
  const float tilt = engine::Random::Range(-max.x, max.x);
  float turn = engine::Random::Range(-max.y, max.y);
  const float roll = engine::Random::Range(-max.z, max.z);
  // Half of the products face the other way: with a maximum turn of 10 degrees, the turn lies
  // between -10 and 10 or between 170 and 190.
  if (engine::Random::Range(0.0f, 1.0f) < 0.5f) turn += 180.0f;
  // The rightmost rotation acts first: roll about z, then tilt about x, then turn about y.
  return glm::angleAxis(glm::radians(turn), engine::Vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(tilt), engine::Vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(roll), engine::Vec3(0, 0, 1));
}

void CarryProductSequencer::Reorder() {
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  const StackingConfig& config = SequencerHelper::Stacking();
  stack_layout::CarryColumnWalk walk(columnHeight, rowWidth);
  for (const engine::Ref<ProductItem>& product : owner->products) {
    if (!product) continue;
    // Every product takes its place in the walk, whether it moves or not.
    const engine::Vec3 target = offset + NextPlace(walk, *product).position;
    // A product still in flight is sent again, with a newly drawn rotation when scrambling is on;
    // its target may have shifted since the last pass.
    if (!product->isStacked) {
      SequencerHelper::MoveObjectTo(
          this, *product, target, LandingRotation(config), config.ScrambleCharacterStacks,
          /*useElevation=*/true,
          [item = product] {
            // The callback holds its own copy of the reference, as the list may change during the
            // flight, and checks that the product still exists.
            if (item) item->isStacked = true;
          },
          /*overrideCurrent=*/true);
    }
  }
  NotifyStacker();
}

void CarryProductSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CarryProductSequencer>("CarryProductSequencer")
      .Base<ProductContainerSequencerBase>()
      .Field("capactiy", &CarryProductSequencer::capactiy)
      .Field("tweenDuration", &CarryProductSequencer::tweenDuration)
      .Field("offset", &CarryProductSequencer::offset)
      .Field("columnHeight", &CarryProductSequencer::columnHeight)
      .Field("rowWidth", &CarryProductSequencer::rowWidth);
}

}  // namespace isles
