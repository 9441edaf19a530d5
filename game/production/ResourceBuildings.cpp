/*
 * Turns an upgrade level into a converter speed or a pile capacity and records the level. The
 * public operations are thin: they choose the array, the target and the key prefix, while the
 * helpers above them do the range check and the write. Factories address two sequencers set in the
 * scene, whereas the single-pile buildings find theirs on their own node. The Register functions
 * expose the operations under the names by which they are called.
 */
#include "game/production/ResourceBuildings.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/production/LevelRecord.h"
#include "game/production/ProductConverter.h"

namespace isles {
namespace {

// Factories have two separate upgrades, so each gets its own prefix: for the id "A" the keys are
// "SetSpeed_A" and "SetCapacity_A", and neither level overwrites the other.
constexpr const char* kSpeedKey = "SetSpeed_";
constexpr const char* kCapacityKey = "SetCapacity_";
// Shared by the three single-pile buildings, so their ids must differ from one another, or two
// buildings would record under one key.
constexpr const char* kUpgradeKey = "SetUpgrade_";

// The range check must come before the indexing. With speedValues {1, 1.5, 2}, level 2 sets a
// speed of 2 and level 3 leaves the old speed in place. The converter reads the field at its next
// step, so nothing has to be restarted.
void ApplySpeed(engine::Component& building, const std::vector<float>& speedValues, int level) {
  if (!HasLevel(level, speedValues.size())) return;
  if (auto* converter = building.GetNode().GetComponent<ProductConverter>()) {
    converter->factorySpeed = speedValues[static_cast<std::size_t>(level)];
  }
}

// An unset sequencer is skipped silently, which lets callers pass a reference without testing it.
void ApplyCapacity(const engine::Ref<ProductNodeSequencer>& sequencer, const std::vector<int>& capacityValues,
                   int level) {
  if (sequencer && HasLevel(level, capacityValues.size())) {
    sequencer->SetCapacity(capacityValues[static_cast<std::size_t>(level)]);
  }
}

// Looks the sequencer up on each call; if the node has none, ApplyCapacity receives an empty
// reference and does nothing.
void ApplyOwnPileCapacity(engine::Component& building, const std::vector<int>& capacityValues, int level) {
  ApplyCapacity(building.GetNode().GetComponent<ProductNodeSequencer>(), capacityValues, level);
}

}  // namespace

void ResourceBuildingBrickFactory::SetSpeed(int level) {
  ApplySpeed(*this, speedValues, level);
  RecordHighestLevel(kSpeedKey, id, level);
}

// The two piles are handled independently: a missing stone sequencer does not keep the brick pile
// from getting its capacity.
void ResourceBuildingBrickFactory::SetCapacity(int level) {
  ApplyCapacity(stoneSequencer, capacityValues, level);
  ApplyCapacity(brickSequencer, capacityValues, level);
  RecordHighestLevel(kCapacityKey, id, level);
}

// Uses the same prefixes as the brick factory, so a plank factory and a brick factory must not
// share an id.
void ResourceBuildingPlankFactory::SetSpeed(int level) {
  ApplySpeed(*this, speedValues, level);
  RecordHighestLevel(kSpeedKey, id, level);
}

void ResourceBuildingPlankFactory::SetCapacity(int level) {
  ApplyCapacity(logSequencer, capacityValues, level);
  ApplyCapacity(plankSequencer, capacityValues, level);
  RecordHighestLevel(kCapacityKey, id, level);
}

// The record goes under the upgrade prefix although the operation is called SetCapacity; the
// factories' SetCapacity uses another one.
void ResourceBuildingStoneMiner::SetCapacity(int level) {
  ApplyOwnPileCapacity(*this, capacityValues, level);
  RecordHighestLevel(kUpgradeKey, id, level);
}

void ResourceBuildingWarehouse::SetCapacity(int level) {
  ApplyOwnPileCapacity(*this, capacityValues, level);
  RecordHighestLevel(kUpgradeKey, id, level);
}

void ResourceBuildingWoodcutter::SetCapacity(int level) {
  ApplyOwnPileCapacity(*this, capacityValues, level);
  RecordHighestLevel(kUpgradeKey, id, level);
}

// The method strings are what a caller by name has to use, so renaming a C++ method should leave
// them as they are.
void ResourceBuildingBrickFactory::Register(engine::TypeRegistry& types) {
  using T = ResourceBuildingBrickFactory;
  types.ComponentClass<T>("ResourceBuildingBrickFactory")
      .Configurable()
      .Field("id", &T::id)
      .Field("capacityValues", &T::capacityValues)
      .Field("speedValues", &T::speedValues)
      .Field("stoneSequencer", &T::stoneSequencer)
      .Field("brickSequencer", &T::brickSequencer)
      .Method("SetSpeed", &T::SetSpeed)
      .Method("SetCapacity", &T::SetCapacity);
}

void ResourceBuildingPlankFactory::Register(engine::TypeRegistry& types) {
  using T = ResourceBuildingPlankFactory;
  types.ComponentClass<T>("ResourceBuildingPlankFactory")
      .Configurable()
      .Field("id", &T::id)
      .Field("capacityValues", &T::capacityValues)
      .Field("speedValues", &T::speedValues)
      .Field("logSequencer", &T::logSequencer)
      .Field("plankSequencer", &T::plankSequencer)
      .Method("SetSpeed", &T::SetSpeed)
      .Method("SetCapacity", &T::SetCapacity);
}

// This and the two registrations below expose no speed operation: these classes have only a
// capacity to raise.
void ResourceBuildingStoneMiner::Register(engine::TypeRegistry& types) {
  using T = ResourceBuildingStoneMiner;
  types.ComponentClass<T>("ResourceBuildingStoneMiner")
      .Configurable()
      .Field("id", &T::id)
      .Field("capacityValues", &T::capacityValues)
      .Method("SetCapacity", &T::SetCapacity);
}

void ResourceBuildingWarehouse::Register(engine::TypeRegistry& types) {
  using T = ResourceBuildingWarehouse;
  types.ComponentClass<T>("ResourceBuildingWarehouse")
      .Configurable()
      .Field("id", &T::id)
      .Field("capacityValues", &T::capacityValues)
      .Method("SetCapacity", &T::SetCapacity);
}

void ResourceBuildingWoodcutter::Register(engine::TypeRegistry& types) {
  using T = ResourceBuildingWoodcutter;
  types.ComponentClass<T>("ResourceBuildingWoodcutter")
      .Configurable()
      .Field("id", &T::id)
      .Field("capacityValues", &T::capacityValues)
      .Method("SetCapacity", &T::SetCapacity);
}

}  // namespace isles
