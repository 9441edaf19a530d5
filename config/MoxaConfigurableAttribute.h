#pragma once
// The configurable mark. A component class registered with `.Configurable()` (engine/reflect, ClassInfo's
// configurable flag) takes part in the field overrides of FieldsConfig and in the upgrade effects called by
// name. Only a mark on the class itself counts: a class derived from a marked one takes part only when it is
// registered with the mark too, and a component whose exact class is not registered never does.
#include <string_view>

namespace engine {
class ClassInfo;
class Object;
class SceneNode;
}  // namespace engine

namespace isles {

class MoxaConfigurableAttribute {
 public:
  MoxaConfigurableAttribute() = delete;

  // The registered class of `object`'s dynamic type when that class carries the mark; null otherwise.
  static const engine::ClassInfo* MarkedClassOf(const engine::Object& object);

  // The node rule of override and upgrade entries: an empty name accepts any node; a name with "/" accepts
  // the node the world finds at that path (active nodes only); otherwise the node's name must equal it.
  static bool MatchesGameObject(std::string_view gameObjectName, const engine::SceneNode& go);
};

}  // namespace isles
