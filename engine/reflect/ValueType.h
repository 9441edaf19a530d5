#pragma once
// ValueType: what the registry knows about the C++ type of a field (one per type per registry), so that the
// data loader, Instantiate and component copying can read, write, copy and walk any field without knowing
// its C++ type. Pointers to values are untyped (void*); the caller holds the ValueType that says what is there.
#include <cstdint>
#include <string>
#include <typeindex>

namespace engine {

class ClassInfo;
class EnumInfo;
class Object;
class TypeRegistry;

enum class FieldKind : std::uint8_t {
  Bool,
  Int,
  Float,
  String,
  Enum,  // by name in files
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Curve,         // AnimationCurve
  NodeRef,       // Ref<SceneNode>
  ComponentRef,  // Ref<SomeComponent> (or Ref<SomeInterface> implemented by components)
  AssetRef,      // Ref<SomeAsset>, Ref<Template> included
  TemplateRef,   // TemplateRef<T>
  List,          // std::vector<element>
  Record,        // a registered plain struct
};

const char* ToString(FieldKind kind);

class ValueType {
 public:
  ValueType(const ValueType&) = delete;
  ValueType& operator=(const ValueType&) = delete;

  FieldKind Kind() const { return kind_; }
  std::type_index CppType() const { return cppType_; }
  template <class V>
  bool Is() const {
    return cppType_ == std::type_index(typeid(V));
  }
  // For messages: "float", "Vec3", "list of string", "Ref<Collider>", "template of Actor", "record Bounds".
  std::string Describe() const;

  // List: the element type.
  const ValueType* Element() const { return element_; }
  // Record, AssetRef: the class. ComponentRef: the referenced class, or null for an interface.
  // TemplateRef: the component class on the template's root, or null for a plain node template.
  const ClassInfo* Class() const;
  const EnumInfo* Enum() const;
  // True when a node or component reference sits somewhere inside (through lists and records).
  bool HoldsSceneRefs() const;

  void Copy(void* dst, const void* src) const { ops_.copy(dst, src); }

  std::size_t ListSize(const void* list) const { return ops_.listSize(list); }
  void ListResize(void* list, std::size_t size) const { ops_.listResize(list, size); }
  void* ListAt(void* list, std::size_t index) const { return ops_.listAt(list, index); }
  const void* ListAt(const void* list, std::size_t index) const {
    return ops_.listAt(const_cast<void*>(list), index);
  }

  // References (all four ref kinds): the object (null when unset or gone); setting returns false and changes
  // nothing when `object` is not of the referenced class (null clears the reference).
  Object* GetObject(const void* ref) const { return ops_.getObject(ref); }
  bool SetObject(void* ref, Object* object) const { return ops_.setObject(ref, object); }

  std::int64_t GetEnum(const void* value) const { return ops_.getEnum(value); }
  void SetEnum(void* value, std::int64_t number) const { ops_.setEnum(value, number); }

  // Filled by the registry's type deduction.
  struct Ops {
    void (*copy)(void*, const void*) = nullptr;
    std::size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, std::size_t) = nullptr;
    void* (*listAt)(void*, std::size_t) = nullptr;
    Object* (*getObject)(const void*) = nullptr;
    bool (*setObject)(void*, Object*) = nullptr;
    std::int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, std::int64_t) = nullptr;
  };
  struct Recipe {
    FieldKind kind = FieldKind::Int;
    std::type_index cppType = typeid(void);
    std::type_index target = typeid(void);  // class or enum type, void when none
    const ValueType* element = nullptr;
    std::string targetDisplayName;  // for unregistered interface targets
    Ops ops;
  };
  ValueType(TypeRegistry& registry, Recipe recipe);

 private:
  TypeRegistry* registry_;
  FieldKind kind_;
  std::type_index cppType_;
  std::type_index target_;
  const ValueType* element_;
  std::string targetDisplayName_;
  Ops ops_;
  mutable const ClassInfo* class_ = nullptr;
  mutable const EnumInfo* enum_ = nullptr;
  mutable std::int8_t holdsSceneRefs_ = -1;
};

}  // namespace engine
