#pragma once
// ComponentExtensions: copying a component's registered fields (public and not) into another of the same
// class, and adding a copy of a component to a node, through the type registry. References are copied as
// they are. Classes must be registered.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"

namespace isles {

class ComponentExtensions {
 public:
  ComponentExtensions() = delete;

  // The target after the copy; null (and nothing copied) when the two are of different classes.
  static engine::Component* GetCopyOf(engine::Component& target, const engine::Component& source);
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* GetCopyOf(T& target, const T& source) {
    return static_cast<T*>(
        GetCopyOf(static_cast<engine::Component&>(target), static_cast<const engine::Component&>(source)));
  }

  // A new component of toAdd's class on `node`, filled from toAdd. Null (logged) for an unregistered class.
  static engine::Component* AddComponent(engine::SceneNode& node, const engine::Component& toAdd);
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* AddComponent(engine::SceneNode& node, const T& toAdd) {
    return dynamic_cast<T*>(AddComponent(node, static_cast<const engine::Component&>(toAdd)));
  }
};

}  // namespace isles
