#pragma once
// SequencerHelper: runs the flights of products onto carried columns, for every container at once. One
// component on a root node named "SequencerHelper", made the first time a flight or the tuning is asked for
// and living as long as the world; one map from product to its running flight, so products carry no
// animation component of their own and each product has at most one flight.
//
// A flight moves the product's local position along an arc for StackingConfig::AnimDuration seconds of
// scaled time, stepped once per frame, then lands exactly on the target and runs its callback. A flight
// started over a running one begins where the product is, so it never jumps. A product destroyed in flight,
// or moved to another parent (taken out of its container), is forgotten: its callback never runs.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace isles {

class ProductContainerSequencerBase;
class ProductItem;
class StackingConfig;

class SequencerHelper : public engine::Component {
 public:
  using Callback = engine::InplaceFunction<void(), 48>;

  // The helper of the current world, made on first use.
  static SequencerHelper& Instance();
  // The "StackingConfig" asset, loaded once per world; the constructed values when the content has none.
  static StackingConfig& Stacking();

  // Starts a flight of `item` to `finalLocalPos` (and, with `fixRotation`, to `finalRotation`). With
  // `overrideCurrent` off, an item already in flight keeps its flight and `callback` is dropped. `seq` is
  // the asking sequencer, for overrides; the flight does not use it.
  static void MoveObjectTo(ProductContainerSequencerBase* seq, ProductItem& item, engine::Vec3 finalLocalPos,
                           engine::Quat finalRotation, bool fixRotation, bool useElevation, Callback callback,
                           bool overrideCurrent);
  // Stops and forgets the item's flight without running its callback.
  static void OnItemDestroyed(ProductItem& item);

  static bool IsInFlight(const ProductItem& item);
  static std::size_t FlightCount();

  void OnDestroy() override;

 private:
  struct Flight {
    engine::Ref<ProductItem> item;
    engine::RoutineHandle routine;
    std::uint32_t destroyedToken = 0;
    std::uint32_t serial = 0;
    Callback callback;
  };

  static SequencerHelper* Find();
  engine::Routine Fly(engine::Ref<engine::SceneNode> node, engine::ObjectId key, std::uint32_t serial,
                      engine::Vec3 target, engine::Quat targetRotation, bool fixRotation, bool useElevation);
  void Land(engine::ObjectId key, std::uint32_t serial);
  void Forget(engine::ObjectId key, std::uint32_t serial);
  void Unsubscribe(Flight& flight);

  std::unordered_map<engine::ObjectId, Flight> _animationRoutines;
  std::uint32_t nextSerial_ = 1;
};

}  // namespace isles
