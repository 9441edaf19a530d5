#pragma once
// ProductConverter: the machine of a production building. It takes one input product at a time off the
// input pile, slides it onto the machine, destroys it, waits the conversion time and puts one output product
// on the output pile; a full output pile stops it until products are taken away. The kinds are the first
// kinds of the transfer points on the two piles' nodes, read once, one frame after start.
//
// Durations in seconds at speed 1; every move and conversion is divided by `factorySpeed` (read at each
// step, so an upgrade takes effect mid-cycle), the polling interval is not. One cycle lasts
// (0.1 + conversionDuration) / factorySpeed + conveyorGetPackageDelay.
// The scene owns the piles and the products; the loop runs on this component and ends with it.
//
// Persistence: the input pile stores its list without the product on the machine and the output pile gets
// the result only when it is done, so while a product is on the machine the int 1 is stored under the input
// pile's key with "_converting" appended (removed when the output lands; only for a permanent input pile).
// A converter that starts with that record puts the input product back on top of its pile, so a game
// closed mid-conversion converts it again after the restart instead of losing it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductContainerBase;
class ProductDefinitionBase;

class ProductConverter : public engine::Component {
 public:
  static constexpr float kMoveOnDuration = 0.1f;

  // Editor fields.
  engine::Ref<engine::SceneNode> convertTransform;
  engine::Ref<engine::SceneNode> conveyorEndTransform;
  float conversionDuration = 0.0f;
  float conveyorGetPackageDelay = 0.0f;
  engine::Ref<ProductContainerBase> containerIn;
  engine::Ref<ProductContainerBase> containerOut;

  // Set by the building's speed level.
  float factorySpeed = 1.0f;

  // Run time.
  int conveyorBusyCount = 0;
  engine::Ref<ProductDefinitionBase> definitionIn;
  engine::Ref<ProductDefinitionBase> definitionOut;

  void Start() override;
  // The conveyor loop; runs for as long as the converter exists.
  virtual engine::Routine ConveyorAction();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine StartAfterFirstFrame();
  // The key of the record of a product on the machine; empty when the input pile is not permanent.
  std::string OnMachineKey();
  void RestoreProductOnMachine();
  bool ReadyForNext();
  // factorySpeed, or 1 when content set it to a value that would stall or reverse the machine.
  float Speed();
  // Places an output product on the conveyor's end and hands it to the output pile.
  void DeliverOutput();
};

}  // namespace isles
