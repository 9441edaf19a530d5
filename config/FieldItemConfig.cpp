/*
 * Tests whether an override entry accepts a node and describes the entry's members to the type
 * registry. The node rule itself lives in MoxaConfigurableAttribute.
 */
#include "config/FieldItemConfig.h"

#include "config/MoxaConfigurableAttribute.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

bool FieldItemConfig::checkGameObject(const engine::SceneNode& _go) const {
  return MoxaConfigurableAttribute::MatchesGameObject(gameObjectName, _go);
}

void FieldItemConfig::Register(engine::TypeRegistry& types) {
  // Scene data reaches a member through the name given here, so a new member needs its own Field
  // line.
  types.RecordType<FieldItemConfig>("FieldItemConfig")
      .Field("active", &FieldItemConfig::active)
      .Field("type", &FieldItemConfig::type)
      .Field("gameObjectName", &FieldItemConfig::gameObjectName)
      .Field("field", &FieldItemConfig::field)
      .Field("stringValue", &FieldItemConfig::stringValue)
      .Field("floatValue", &FieldItemConfig::floatValue)
      .Field("intValue", &FieldItemConfig::intValue)
      .Field("boolValue", &FieldItemConfig::boolValue);
}

}  // namespace isles
