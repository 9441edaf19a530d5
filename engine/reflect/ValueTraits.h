/*
 * Turns the C++ type of a field into a ValueType::Recipe. MakeSpec picks a branch at compile time
 * and fills in the kind, the type ids and pointers to the small function templates above it,
 * instantiated for that type. Those functions take void* and cast it back, so a recipe's
 * operations may only be given pointers to values of the type it was made for. Operations that a
 * kind has no use for stay null. A list recipe first asks the registry for its element type, which
 * is how nested lists are resolved.
 */
#pragma once
// Type deduction behind TypeRegistry::TypeOf<V>(): which FieldKind a C++ field type is and the untyped
// operations on it. Not for direct use.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Color.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/ValueType.h"

namespace engine {

class TypeRegistry;

namespace reflect_detail {

// The result points at the T part of the object, which need not be the object's own address, so it
// may only be cast back to T*. Null when the object is not a T.
template <class T>
void* CastObject(Object& object) {
  return dynamic_cast<T*>(&object);
}
template <class T, class B>
void* UpcastTo(void* p) {
  // The step through T* lets the compiler adjust the address for B; going from void* straight to
  // B* would miss the offset a second base class can have.
  return static_cast<B*>(static_cast<T*>(p));
}

template <class V>
struct ListTraits : std::false_type {};
template <class E, class A>
struct ListTraits<std::vector<E, A>> : std::true_type {
  using Element = E;
};
template <class V>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
  using Target = T;
};
template <class V>
struct TemplateRefTraits : std::false_type {};
template <class T>
struct TemplateRefTraits<TemplateRef<T>> : std::true_type {
  using Target = T;
};

template <class V>
void CopyValue(void* dst, const void* src) {
  *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

// T may be an interface unrelated to Object. A T derived from Object converts statically, while an
// interface needs the dynamic_cast to cross over to the Object side of the same instance, giving
// null if there is none.
template <class T>
Object* AsObject(T* p) {
  if (p == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<Object*>(p);
  } else {
    return dynamic_cast<Object*>(p);
  }
}

template <class T>
Object* RefGet(const void* ref) {
  return AsObject(static_cast<const Ref<T>*>(ref)->Get());
}
template <class T>
bool RefSet(void* ref, Object* object) {
  auto& r = *static_cast<Ref<T>*>(ref);
  if (object == nullptr) {
    r.Reset();
    return true;
  }
  T* target = dynamic_cast<T*>(object);
  // Returns before the reference is touched, so a refused object leaves the old target in place.
  if (target == nullptr) return false;
  r = Ref<T>(target);
  return true;
}
template <class T>
Object* TemplateRefGet(const void* ref) {
  return static_cast<const TemplateRef<T>*>(ref)->Get();
}
template <class T>
bool TemplateRefSet(void* ref, Object* object) {
  auto& r = *static_cast<TemplateRef<T>*>(ref);
  if (object == nullptr) {
    r = TemplateRef<T>();
    return true;
  }
  // The test is for Template whatever T is, because the object referred to is the template itself
  // and not the T on its root.
  auto* t = dynamic_cast<Template*>(object);
  if (t == nullptr) return false;
  r = TemplateRef<T>(t);
  return true;
}

template <class E>
std::size_t ListSize(const void* list) {
  return static_cast<const std::vector<E>*>(list)->size();
}
// Growing appends value-initialised elements and may move the storage, so pointers from ListAt
// must be fetched again after a resize.
template <class E>
void ListResize(void* list, std::size_t size) {
  static_cast<std::vector<E>*>(list)->resize(size);
}
// `index` must be below ListSize; operator[] does not check it.
template <class E>
void* ListAt(void* list, std::size_t index) {
  return &(*static_cast<std::vector<E>*>(list))[index];
}

// Enums of any underlying type travel as int64, so one function signature serves them all.
template <class E>
std::int64_t EnumGet(const void* value) {
  return static_cast<std::int64_t>(*static_cast<const E*>(value));
}
template <class E>
void EnumSet(void* value, std::int64_t number) {
  *static_cast<E*>(value) = static_cast<E>(number);
}

std::string DemangledName(const std::type_info& type);

// Sets only what every kind needs; callers add the target and further operations to the returned
// recipe.
template <class V, FieldKind K>
ValueType::Recipe Plain() {
  ValueType::Recipe recipe;
  recipe.kind = K;
  recipe.cppType = typeid(V);
  recipe.ops.copy = &CopyValue<V>;
  return recipe;
}

// Registry is TypeRegistry; a parameter so that the call to TypeOf resolves where the registry is complete.
template <class V, class Registry>
ValueType::Recipe MakeSpec(Registry& registry) {
  static_assert(!std::is_const_v<V> && !std::is_reference_v<V>, "reflected fields are plain members");
  // The matches are exact, with no conversions: a double or unsigned field fits no branch and
  // stops at the last static_assert.
  if constexpr (std::is_same_v<V, bool>) {
    return Plain<V, FieldKind::Bool>();
  } else if constexpr (std::is_same_v<V, int>) {
    return Plain<V, FieldKind::Int>();
  } else if constexpr (std::is_same_v<V, float>) {
    return Plain<V, FieldKind::Float>();
  } else if constexpr (std::is_same_v<V, std::string>) {
    return Plain<V, FieldKind::String>();
  } else if constexpr (std::is_same_v<V, Vec2>) {
    return Plain<V, FieldKind::Vec2>();
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return Plain<V, FieldKind::Vec3>();
  } else if constexpr (std::is_same_v<V, Vec4>) {
    return Plain<V, FieldKind::Vec4>();
  } else if constexpr (std::is_same_v<V, Quat>) {
    return Plain<V, FieldKind::Quat>();
  } else if constexpr (std::is_same_v<V, Color>) {
    return Plain<V, FieldKind::Color>();
  } else if constexpr (std::is_same_v<V, AnimationCurve>) {
    return Plain<V, FieldKind::Curve>();
  } else if constexpr (std::is_enum_v<V>) {
    ValueType::Recipe recipe = Plain<V, FieldKind::Enum>();
    // The enum type is also the target, the id under which its names are looked up.
    recipe.target = typeid(V);
    recipe.ops.getEnum = &EnumGet<V>;
    recipe.ops.setEnum = &EnumSet<V>;
    return recipe;
  } else if constexpr (RefTraits<V>::value) {
    using T = typename RefTraits<V>::Target;
    ValueType::Recipe recipe;
    recipe.cppType = typeid(V);
    recipe.ops.copy = &CopyValue<V>;
    recipe.ops.getObject = &RefGet<T>;
    recipe.ops.setObject = &RefSet<T>;
    // The node case leaves `target` void, since the kind alone says what is referenced.
    if constexpr (std::is_same_v<T, SceneNode>) {
      recipe.kind = FieldKind::NodeRef;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      recipe.kind = FieldKind::AssetRef;
      recipe.target = typeid(T);
    } else {
      // A T outside the Object hierarchy passes as an interface; one inside it must be a
      // component, as nodes and assets were taken by the branches before.
      static_assert(!std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>,
                    "Ref fields name nodes, components or assets");
      recipe.kind = FieldKind::ComponentRef;
      recipe.target = typeid(T);
      recipe.targetDisplayName = DemangledName(typeid(T));
    }
    return recipe;
  } else if constexpr (TemplateRefTraits<V>::value) {
    using T = typename TemplateRefTraits<V>::Target;
    ValueType::Recipe recipe;
    recipe.kind = FieldKind::TemplateRef;
    recipe.cppType = typeid(V);
    recipe.ops.copy = &CopyValue<V>;
    recipe.ops.getObject = &TemplateRefGet<T>;
    recipe.ops.setObject = &TemplateRefSet<T>;
    // A void target marks a plain node template; otherwise it is the component class expected on
    // the root.
    if constexpr (!std::is_same_v<T, SceneNode>) recipe.target = typeid(T);
    return recipe;
  } else if constexpr (ListTraits<V>::value) {
    using E = typename ListTraits<V>::Element;
    static_assert(!std::is_same_v<E, bool>, "lists of bool are not supported (std::vector<bool> has no elements)");
    ValueType::Recipe recipe;
    recipe.kind = FieldKind::List;
    recipe.cppType = typeid(V);
    // The recipe keeps this address, so the registry's ValueType for E has to stay where it is.
    // For a vector of vectors of int, this asks for the inner vector, which in turn asks for int.
    recipe.element = &registry.template TypeOf<E>();
    recipe.ops.copy = &CopyValue<V>;
    recipe.ops.listSize = &ListSize<E>;
    recipe.ops.listResize = &ListResize<E>;
    recipe.ops.listAt = &ListAt<E>;
    return recipe;
  } else {
    // Refs, template refs and vectors are classes too, so their branches must come before this one
    // or they would be taken for records.
    static_assert(std::is_class_v<V> && !std::is_base_of_v<Object, V>,
                  "unsupported field type: bool, int, float, std::string, enums, vectors, Quat, Color, "
                  "AnimationCurve, Ref<...>, TemplateRef<...>, std::vector<...> or a registered record");
    ValueType::Recipe recipe = Plain<V, FieldKind::Record>();
    recipe.target = typeid(V);
    recipe.targetDisplayName = DemangledName(typeid(V));
    return recipe;
  }
}

}  // namespace reflect_detail
}  // namespace engine
