/*
 * Bends the player's carried stack while the player moves, on top of the layout inherited from
 * CarryProductSequencer. Each physics step walks the stack from its start, works out every landed
 * product's upright place and shifts it by a lean taken from the config's curve. The lean is
 * computed from that upright place, not from the product's present position, so it does not build
 * up from step to step.
 */
#include "framework/core/PlayerCarryProductSequencer.h"

#include "engine/core/SceneNode.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SequencerHelper.h"
#include "framework/core/StackLayout.h"
#include "framework/core/StackingConfig.h"
#include "game/player/Player.h"

namespace isles {

StackingConfig& PlayerCarryProductSequencer::stackingConfig() { return SequencerHelper::Stacking(); }

void PlayerCarryProductSequencer::Reorder() {
  CarryProductSequencer::Reorder();
  engine::Haptics::Current().LightTap();
}

// Read anew in each physics step; a missing player gives 0, which FixedUpdate treats as standing
// still.
float PlayerCarryProductSequencer::CarrierSpeed() const {
  const Player* player = Lazy::player.Get();
  return player != nullptr ? player->currentSpeed : 0.0f;
}

void PlayerCarryProductSequencer::FixedUpdate() {
  const float speed = CarrierSpeed();
  // Returning here writes no positions, so the stack keeps its last bend until the player moves or
  // it is laid out again.
  if (speed == 0.0f || !isLeaning) return;
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  const StackingConfig& config = stackingConfig();
  const int count = owner->productCount();
  stack_layout::CarryColumnWalk walk(columnHeight, rowWidth);
  for (int i = 0; i < static_cast<int>(owner->products.size()); ++i) {
    ProductItem* product = owner->products[i].Get();
    // Products in flight belong to their flight; the lean only bends those that have landed.
    if (product == nullptr || !product->isStacked) continue;
    // The walk is asked for a place only for landed products, while the index i counts the skipped
    // ones too.
    const stack_layout::CarryColumnWalk::Place place = NextPlace(walk, *product);
    // One column leans by its products' order in the stack; columns each lean by how high a product stands.
    const float input = columnHeight > 0.0f ? place.rise * speed * config.MaxLean
                                            : stack_layout::LeanInput(i, count, speed, config.MaxLean);
    // With columns, a product at rise 0.5, a speed of 4 and a MaxLean of 0.1 give an input of 0.2,
    // and the curve turns that into the lean.
    product->GetNode().SetLocalPosition(
        stack_layout::LeanPosition(offset + place.position, 0.0f, config.StackLeanCurve.Evaluate(input)));
  }
}

void PlayerCarryProductSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PlayerCarryProductSequencer>("PlayerCarryProductSequencer")
      .Base<CarryProductSequencer>()
      .Field("isLeaning", &PlayerCarryProductSequencer::isLeaning);
}

}  // namespace isles
