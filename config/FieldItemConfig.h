#pragma once
// FieldItemConfig: one entry of the field-override table (FieldsConfig.fields, scene data). It names the
// simple class name of the target components, optionally their node (by name or "/"-separated path), a public
// field, and the value; the field's own type picks which of the four values is taken.
#include <string>

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

struct FieldItemConfig {
  bool active = true;          // inactive entries are ignored
  std::string type;            // simple class name
  std::string gameObjectName;  // empty: any node; a node name; or a path from a scene root
  std::string field;
  std::string stringValue;
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;

  // Does this entry apply to components on `_go`?
  bool checkGameObject(const engine::SceneNode& _go) const;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
