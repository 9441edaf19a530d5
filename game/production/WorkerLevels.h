#pragma once
// The level operation of the AI workers of the production buildings, called by name by the upgrade system
// with the new level. Level n sets the carry capacity of the worker's container to levelValues[n] + 3 and its
// walking speed (metres per second) to levelValues[n] × 0.3 + 3.3 — or + 3.0 for the stone miners and
// woodcutters; a level past the end of `levelValues` changes nothing. Every call records the highest level
// applied under "SetUpgrade_" + id (LevelRecord.h). The components sit on the worker's node, next to its
// container and NavigationAgent; `id` and `levelValues` are scene data.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

// The shared mechanism; the five worker classes differ only in their base walking speed.
class WorkerLevelBase : public engine::Component {
 public:
  static constexpr int kBaseCapacity = 3;
  static constexpr float kSpeedPerValue = 0.3f;

  std::string id;
  std::vector<int> levelValues;

  void SetLevel(int level);

  static void Register(engine::TypeRegistry& types);

 protected:
  explicit WorkerLevelBase(float baseSpeed) : baseSpeed_(baseSpeed) {}

 private:
  float baseSpeed_;
};

class BrickFactoryWorker : public WorkerLevelBase {
 public:
  BrickFactoryWorker() : WorkerLevelBase(3.3f) {}
  static void Register(engine::TypeRegistry& types);
};

class PlankFactoryWorker : public WorkerLevelBase {
 public:
  PlankFactoryWorker() : WorkerLevelBase(3.3f) {}
  static void Register(engine::TypeRegistry& types);
};

class WarehouseWorker : public WorkerLevelBase {
 public:
  WarehouseWorker() : WorkerLevelBase(3.3f) {}
  static void Register(engine::TypeRegistry& types);
};

class StoneMiner : public WorkerLevelBase {
 public:
  StoneMiner() : WorkerLevelBase(3.0f) {}
  static void Register(engine::TypeRegistry& types);
};

class Woodcutter : public WorkerLevelBase {
 public:
  Woodcutter() : WorkerLevelBase(3.0f) {}
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
