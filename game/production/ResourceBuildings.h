#pragma once
// The level operations of the resource buildings, called by name by the upgrade system with the new level
// (when an upgrade is bought, and again at every start for levels above 0). A speed level sets the factory's
// converter speed, a capacity level the capacity of its piles; a level past the end of its array changes
// nothing. Each operation then records the highest level applied (LevelRecord.h). All fields are scene data;
// arrays are indexed by level. The sequencers are Refs to components the scene owns.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductNodeSequencer;

// Key of the recorded level: "SetSpeed_" + id and "SetCapacity_" + id.
class ResourceBuildingBrickFactory : public engine::Component {
 public:
  std::string id;
  std::vector<int> capacityValues;
  std::vector<float> speedValues;
  engine::Ref<ProductNodeSequencer> stoneSequencer;
  engine::Ref<ProductNodeSequencer> brickSequencer;

  // The ProductConverter on this node.
  void SetSpeed(int level);
  // Both piles get the same capacity.
  void SetCapacity(int level);

  static void Register(engine::TypeRegistry& types);
};

// Key of the recorded level: "SetSpeed_" + id and "SetCapacity_" + id.
class ResourceBuildingPlankFactory : public engine::Component {
 public:
  std::string id;
  std::vector<int> capacityValues;
  std::vector<float> speedValues;
  engine::Ref<ProductNodeSequencer> logSequencer;
  engine::Ref<ProductNodeSequencer> plankSequencer;

  void SetSpeed(int level);
  void SetCapacity(int level);

  static void Register(engine::TypeRegistry& types);
};

// The buildings with one pile, the ProductNodeSequencer on their node. Key: "SetUpgrade_" + id.
class ResourceBuildingStoneMiner : public engine::Component {
 public:
  std::string id;
  std::vector<int> capacityValues;

  void SetCapacity(int level);

  static void Register(engine::TypeRegistry& types);
};

class ResourceBuildingWarehouse : public engine::Component {
 public:
  std::string id;
  std::vector<int> capacityValues;

  void SetCapacity(int level);

  static void Register(engine::TypeRegistry& types);
};

class ResourceBuildingWoodcutter : public engine::Component {
 public:
  std::string id;
  std::vector<int> capacityValues;

  void SetCapacity(int level);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
