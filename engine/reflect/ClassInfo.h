#pragma once
// What the registry knows about one class (component, asset or plain record): its simple name, base class,
// factory, the configurable mark, its fields and its callable methods. Owned by the TypeRegistry; pointers
// stay valid for the registry's life. See TypeRegistry.h for how classes get here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/ValueType.h"

namespace engine {

class Asset;
class SceneNode;

enum class ClassKind : std::uint8_t { Component, Asset, Record };

class ClassInfo {
 public:
  using ObjectCast = void* (*)(Object&);  // this class inside an object, null when it is not one
  using Upcast = void* (*)(void*);        // to the base class
  using ComponentFactory = std::unique_ptr<Component> (*)();
  using AssetFactory = std::unique_ptr<Asset> (*)();

  ClassInfo(TypeRegistry& registry, std::string name, ClassKind kind, std::type_index type);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  const std::string& Name() const { return name_; }
  ClassKind Kind() const { return kind_; }
  std::type_index CppType() const { return type_; }
  const ClassInfo* Base() const;
  // True for the class itself and for every class it derives from.
  bool IsA(const ClassInfo& other) const;
  // The class itself carries the configurable mark; a mark on a base class does not count.
  bool HasConfigurableMark() const { return configurable_; }
  // Concrete component or asset classes with a default constructor.
  bool CanCreate() const { return componentFactory_ != nullptr || assetFactory_ != nullptr; }

  // Fields in declaration order, base class fields first.
  const std::vector<const FieldInfo*>& Fields() const;
  // Declared by this class only.
  const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return ownFields_; }
  // This class first, then its bases; non-public ones included (check IsPublic() where only public count).
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  // A new component of this class on `node` (Awake runs now when the node is active in a world).
  Component& AddTo(SceneNode& node) const;
  std::unique_ptr<Component> CreateComponent() const;
  std::unique_ptr<Asset> CreateAsset() const;
  HookMask Hooks() const { return hooks_; }

  // Pointer to this class's part of `object`, null when it is not one.
  void* Cast(Object& object) const { return objectCast_ != nullptr ? objectCast_(object) : nullptr; }
  // `instance` points to an object of this class; the result to its `target` part (target is this or a base).
  void* UpcastTo(void* instance, const ClassInfo& target) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class ClassBuilder;

  TypeRegistry* registry_;
  std::string name_;
  ClassKind kind_;
  std::type_index type_;
  std::type_index baseType_ = typeid(void);
  mutable const ClassInfo* base_ = nullptr;
  bool configurable_ = false;
  HookMask hooks_ = 0;
  ComponentFactory componentFactory_ = nullptr;
  AssetFactory assetFactory_ = nullptr;
  ObjectCast objectCast_ = nullptr;
  Upcast upcast_ = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> ownFields_;
  std::vector<std::unique_ptr<MethodInfo>> ownMethods_;
  mutable std::vector<const FieldInfo*> allFields_;
  mutable std::uint64_t allFieldsGeneration_ = 0;
};

}  // namespace engine
