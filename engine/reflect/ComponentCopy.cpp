/*
 * Copies registered fields between components of one class, and builds a copy on another node by
 * creating a component there first and then filling it. The registry supplies the class
 * description that drives both.
 */
#include "engine/reflect/ComponentCopy.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Component* GetCopyOf(Component& target, const Component& source) {
  return GetCopyOf(target, source, TypeRegistry::Global());
}

Component* GetCopyOf(Component& target, const Component& source, const TypeRegistry& registry) {
  // Compares the exact dynamic types: a base and a class derived from it do not match.
  if (typeid(target) != typeid(source)) return nullptr;
  if (&target == &source) return &target;
  const ClassInfo* info = registry.ClassOf(source);
  // Null is kept for differing classes; an unregistered class gives the target back unchanged.
  if (info == nullptr) {
    Log::Warning("reflect", "GetCopyOf: the component's class is not registered; nothing copied");
    return &target;
  }
  for (const FieldInfo* field : info->Fields()) field->CopyValue(target, source);
  return &target;
}

Component* AddComponentCopy(SceneNode& node, const Component& source) {
  const ClassInfo* info = TypeRegistry::Global().ClassOf(source);
  if (info == nullptr || !info->CanCreate()) {
    Log::Warning("reflect", "AddComponentCopy: the component's class is not registered or cannot be created");
    return nullptr;
  }
  Component& added = info->AddTo(node);
  return GetCopyOf(added, source);
}

}  // namespace engine
