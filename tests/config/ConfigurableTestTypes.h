#pragma once
// Components for the field-override tests (RegisterConfigurableTestTypes): a marked class with a field of
// each kind, an unmarked one, and one derived from the marked class without a mark of its own.
#include <string>
#include <vector>

#include "config/FieldItemConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Color.h"

namespace engine {
class TypeRegistry;
}

namespace configtest {

class Crate : public engine::Component {
 public:
  float speed = 1.0f;
  int level = 0;
  bool open = false;
  std::string label = "crate";
  std::vector<int> sizes{1, 2};
  engine::Ref<engine::SceneNode> target;
  engine::Color tint;
  float hidden = 5.0f;  // registered as non-public
};

class Barrel : public engine::Component {
 public:
  float speed = 1.0f;
};

class BigCrate : public Crate {};

void RegisterConfigurableTestTypes(engine::TypeRegistry& types);

// An active entry for `type`.`field` on nodes matching `node`, every value at its default.
inline isles::FieldItemConfig Entry(std::string type, std::string field, std::string node = "") {
  isles::FieldItemConfig entry;
  entry.type = std::move(type);
  entry.field = std::move(field);
  entry.gameObjectName = std::move(node);
  return entry;
}
// Every value set, so whichever the field's type picks is known.
inline isles::FieldItemConfig EntryWithAllValues(std::string type, std::string field) {
  isles::FieldItemConfig entry = Entry(std::move(type), std::move(field));
  entry.stringValue = "heavy";
  entry.floatValue = 2.5f;
  entry.intValue = 7;
  entry.boolValue = true;
  return entry;
}
inline isles::FieldItemConfig Speed(std::string type, float value, std::string node = "") {
  isles::FieldItemConfig entry = Entry(std::move(type), "speed", std::move(node));
  entry.floatValue = value;
  return entry;
}

}  // namespace configtest
