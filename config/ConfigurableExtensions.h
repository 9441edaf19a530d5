#pragma once
// ConfigurableExtensions: naming, creating and extending nodes so that the field overrides of FieldsConfig
// reach them — every operation here runs FieldsConfig::Execute on the node it named, created or extended.
// Buildings, actors and popups made at run time are created through these, so they get the overrides too.
//
//   ConfigurableExtensions::SetName(*this, "Woodcutter");
//   Actor* actor = ConfigurableExtensions::MoxaInstantiate(*this, employeeActorPrefab, &queueHead);
//   SceneNode* shop = MoxaGameObject::MoxaInstantiate(*shopTemplate, nullptr);
//
// The `_source` argument is the component asking; it is not used. What a MoxaInstantiate form returns follows
// its original, as engine::Instantiate does: a TemplateRef<T> gives the copy's T (null, with a warning, for
// an empty reference), a Template or a live node gives the copy's root node, a live component its copy.
// Copies are owned by the scene like any node.
#include <string>
#include <type_traits>

#include "config/FieldsConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Instantiate.h"

namespace isles {

namespace configurable_detail {
template <class T>
T* AsPointer(T& object) {
  return &object;
}
template <class T>
T* AsPointer(T* object) {
  return object;
}
}  // namespace configurable_detail

class ConfigurableExtensions {
 public:
  ConfigurableExtensions() = delete;

  static void SetName(engine::Component& _source, std::string _name);
  static void SetName(engine::SceneNode& _source, std::string _name);

  // Under `parent` (null: a scene root), keeping the original's local placement relative to the parent.
  template <class Original>
  static auto MoxaInstantiate(const engine::Component& _source, const Original& original,
                              engine::SceneNode* parent) {
    return InstantiatedObject(configurable_detail::AsPointer(engine::Instantiate(original, parent)));
  }
  // At a world position and rotation, as a scene root.
  template <class Original>
  static auto MoxaInstantiate(const engine::Component& _source, const Original& original,
                              const engine::Vec3& position, const engine::Quat& rotation) {
    return MoxaInstantiate(_source, original, position, rotation, nullptr);
  }
  // At a world position and rotation, under `parent`.
  template <class Original>
  static auto MoxaInstantiate(const engine::Component& _source, const Original& original,
                              const engine::Vec3& position, const engine::Quat& rotation,
                              engine::SceneNode* parent) {
    return InstantiatedObject(
        configurable_detail::AsPointer(engine::Instantiate(original, position, rotation, parent)));
  }

  // Applies the overrides to the object's node subtree; returns the object (null stays null).
  static engine::SceneNode* InstantiatedObject(engine::SceneNode* obj);
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* InstantiatedObject(T* obj) {
    if (obj != nullptr) FieldsConfig::Execute(obj->GetNode());
    return obj;
  }

  template <class T>
  static T& MoxaAddComponent(engine::SceneNode& _source) {
    T& component = _source.AddComponent<T>();
    FieldsConfig::Execute(_source);
    return component;
  }
};

}  // namespace isles
