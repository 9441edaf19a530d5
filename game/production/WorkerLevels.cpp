/*
 * Applies an upgrade level to one worker by setting the capacity of its container's sequencer and
 * the speed of its navigation agent. SetLevel computes both from the level's entry in levelValues,
 * never from the current settings, so applying a level twice gives the same result. The concrete
 * worker types differ only in the base speed their constructors pass on, and their registrations
 * name WorkerLevelBase as the base that holds the shared fields and SetLevel.
 */
#include "game/production/WorkerLevels.h"

#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "game/production/LevelRecord.h"

namespace isles {

// With levelValues {0, 2, 4}, level 2 reads 4: capacity 4 + 3 = 7, speed 4 × 0.3 + 3.3 = 4.5, or
// 4.2 with a base of 3.0.
void WorkerLevelBase::SetLevel(int level) {
  if (HasLevel(level, levelValues.size())) {
    const int value = levelValues[static_cast<std::size_t>(level)];
    // Container, sequencer and agent are each optional; a missing one skips only its own setting.
    if (auto* container = GetNode().GetComponent<ProductContainerBase>()) {
      if (ProductContainerSequencerBase* sequencer = container->sequencer()) {
        sequencer->SetCapacity(value + kBaseCapacity);
      }
    }
    if (auto* agent = GetNode().GetComponent<engine::NavigationAgent>()) {
      agent->speed = static_cast<float>(value) * kSpeedPerValue + baseSpeed_;
    }
  }
  // Outside the check above, so a level without a value still reaches the record.
  RecordHighestLevel("SetUpgrade_", id, level);
}

void WorkerLevelBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<WorkerLevelBase>("WorkerLevelBase")
      .Field("id", &WorkerLevelBase::id)
      .Field("levelValues", &WorkerLevelBase::levelValues)
      .Method("SetLevel", &WorkerLevelBase::SetLevel);
}

void BrickFactoryWorker::Register(engine::TypeRegistry& types) {
  types.ComponentClass<BrickFactoryWorker>("BrickFactoryWorker").Base<WorkerLevelBase>().Configurable();
}

void PlankFactoryWorker::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PlankFactoryWorker>("PlankFactoryWorker").Base<WorkerLevelBase>().Configurable();
}

void WarehouseWorker::Register(engine::TypeRegistry& types) {
  types.ComponentClass<WarehouseWorker>("WarehouseWorker").Base<WorkerLevelBase>().Configurable();
}

void StoneMiner::Register(engine::TypeRegistry& types) {
  types.ComponentClass<StoneMiner>("StoneMiner").Base<WorkerLevelBase>().Configurable();
}

void Woodcutter::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Woodcutter>("Woodcutter").Base<WorkerLevelBase>().Configurable();
}

}  // namespace isles
