#pragma once
// Banker: the walking-speed level of a banker character. The upgrade system calls SetSpeed by name with the
// level (the class carries the configurable mark); the node's navigation agent then walks at
// speedValues[level] metres per second. "SetSpeed_<id>" keeps the highest level ever applied; nothing reads
// it back, the upgrade system re-applies the level at start.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class Banker : public engine::Component {
 public:
  std::string id;                  // editor; part of the storage key
  std::vector<float> speedValues;  // editor; agent speed per level

  void Start() override {}
  // A level beyond speedValues leaves the speed as it is, but is still recorded.
  void SetSpeed(int _level);

  std::string SpeedKey() const { return "SetSpeed_" + id; }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
