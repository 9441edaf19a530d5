#pragma once
// TemplateRef<T>: a field that names a template. T is SceneNode for a plain node template, or a component
// class: the template's root then carries a T (the data loader checks it), and Instantiate returns the copy's T.
//
//   TemplateRef<BuildMoney> notePrefab;             // in scene data: "notePrefab": "templates/Note"
//   BuildMoney* note = Instantiate(notePrefab, parent);
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"

namespace engine {

template <class T = SceneNode>
struct TemplateRef {
  static_assert(std::is_same_v<T, SceneNode> || std::is_base_of_v<Component, T>,
                "TemplateRef<T>: T is SceneNode or a component class");

  Ref<Template> asset;

  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  TemplateRef(Template* t) : asset(t) {}
  TemplateRef(Template& t) : asset(&t) {}

  explicit operator bool() const { return static_cast<bool>(asset); }
  Template* Get() const { return asset.Get(); }
  Template* operator->() const { return asset.operator->(); }
  Template& operator*() const { return *asset; }

  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.asset == b.asset; }
};

}  // namespace engine
