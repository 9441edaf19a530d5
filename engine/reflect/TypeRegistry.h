#pragma once
// TypeRegistry: the one table of reflected classes (components, assets, plain records) and enums. The data
// loader, Instantiate, component copying, field overrides by name and methods called by name all use it.
//
// Registration sits beside each class, in its .cpp, as a static member function (so that it may name
// non-public members), and each module has one function that calls them all:
//
//   // PlayerMover.cpp
//   void PlayerMover::Register(engine::TypeRegistry& types) {
//     types.ComponentClass<PlayerMover>("PlayerMover")
//         .Base<Mover>()                       // a registered base class; Component when omitted
//         .Configurable()                      // this class carries the configurable mark
//         .Field("speed", &PlayerMover::speed)
//         .Field("mTarget", &PlayerMover::mTarget, engine::Access::NonPublic)
//         .Field("radius", &PlayerMover::GetRadius, &PlayerMover::SetRadius)   // through a getter and a setter
//         .Method("SetSpeed", &PlayerMover::SetSpeed)    // void SetSpeed(int)
//         .Method("OnStep", &PlayerMover::OnStep)        // void OnStep()
//         .Method("Follow", &PlayerMover::Follow);       // void Follow(Leader&), Leader a component
//     types.RecordType<MoverStep>("MoverStep").Field("time", &MoverStep::time);
//     types.EnumType<MoverMode>("MoverMode").Value("Walk", MoverMode::Walk).Value("Run", MoverMode::Run);
//   }
//   void RegisterMovementTypes(engine::TypeRegistry& types) { PlayerMover::Register(types); ... }
//
//   // the program, once, before loading content:
//   engine::TypeRegistry::Global().Use(&RegisterMovementTypes);   // runs each function once per registry
//
// Field types: bool, int, float, std::string, registered enums, Vec2/Vec3/Vec4/Quat, Color, AnimationCurve,
// Ref<SceneNode>, Ref<SomeComponent>, Ref<SomeAsset>, TemplateRef<T>, std::vector of these, registered
// records. Lookups are by simple class name (unique in the registry). Registration happens at start-up, on
// one thread; after that the registry is read-only in practice (lazy caches fill on first use).
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

class TypeRegistry;

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(TypeRegistry& registry, ClassInfo& info) : registry_(&registry), info_(&info) {}

  template <class B>
  ClassBuilder& Base();
  ClassBuilder& Configurable() {
    info_->configurable_ = true;
    return *this;
  }
  template <class C, class V>
  ClassBuilder& Field(std::string_view name, V C::*member, Access access = Access::Public);
  // An accessor field: read with `getter(const T&)`, written with `setter(T&, value)` — member functions
  // (`&Collider::GetCenter`, `&Collider::SetCenter`) or captureless lambdas. The field's type is what the
  // getter returns, without const and reference.
  template <class G, class S>
  requires(std::is_invocable_v<const G&, const T&> &&
           !std::is_same_v<S, Access>) ClassBuilder& Field(std::string_view name, G getter, S setter,
                                                           Access access = Access::Public);

  template <class C, class R>
  ClassBuilder& Method(std::string_view name, R (C::*method)(), Access access = Access::Public) {
    return AddMethod<C>(name, method, MethodInfo::Params::None, access);
  }
  template <class C, class R>
  ClassBuilder& Method(std::string_view name, R (C::*method)(int), Access access = Access::Public) {
    return AddMethod<C>(name, method, MethodInfo::Params::Int, access);
  }
  template <class C, class R>
  ClassBuilder& Method(std::string_view name, R (C::*method)() const, Access access = Access::Public) {
    return AddMethod<C>(name, method, MethodInfo::Params::None, access);
  }
  template <class C, class R>
  ClassBuilder& Method(std::string_view name, R (C::*method)(int) const, Access access = Access::Public) {
    return AddMethod<C>(name, method, MethodInfo::Params::Int, access);
  }
  // A method taking one component (of class A or derived from it) by reference.
  template <class C, class R, class A>
  requires std::is_base_of_v<Component, A> ClassBuilder& Method(std::string_view name, R (C::*method)(A&),
                                                                Access access = Access::Public) {
    return AddMethod<C, A>(name, method, MethodInfo::Params::Component, access);
  }
  template <class C, class R, class A>
  requires std::is_base_of_v<Component, A> ClassBuilder& Method(std::string_view name, R (C::*method)(A&) const,
                                                                Access access = Access::Public) {
    return AddMethod<C, A>(name, method, MethodInfo::Params::Component, access);
  }

  const ClassInfo& Info() const { return *info_; }

 private:
  // A: the component argument's class, void for none or an int.
  template <class C, class A = void, class M>
  ClassBuilder& AddMethod(std::string_view name, M method, MethodInfo::Params params, Access access);

  TypeRegistry* registry_;
  ClassInfo* info_;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumInfo& info) : info_(&info) {}
  EnumBuilder& Value(std::string_view name, E value) {
    info_->Add(std::string(name), static_cast<std::int64_t>(value));
    return *this;
  }

 private:
  EnumInfo* info_;
};

class TypeRegistry {
 public:
  // Knows Component, Asset and Template from the start.
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The registry the program's content loads through.
  static TypeRegistry& Global();

  // Runs `registerTypes` unless it already ran on this registry.
  void Use(void (*registerTypes)(TypeRegistry&));

  template <class T>
  ClassBuilder<T> ComponentClass(std::string_view name);
  template <class T>
  ClassBuilder<T> AssetClass(std::string_view name);
  template <class T>
  ClassBuilder<T> RecordType(std::string_view name);
  template <class E>
  EnumBuilder<E> EnumType(std::string_view name);

  // --- lookups ----------------------------------------------------------------------------------------
  const ClassInfo* FindClass(std::string_view simpleName) const;
  const ClassInfo* Find(std::type_index type) const;
  template <class T>
  const ClassInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The class of the object's dynamic type; null when that exact class is not registered.
  const ClassInfo* ClassOf(const Object& object) const;
  const EnumInfo* FindEnum(std::string_view name) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  const std::vector<const ClassInfo*>& Classes() const { return classList_; }

  // The ValueType of a field type (made on first request).
  template <class V>
  const ValueType& TypeOf();
  const ValueType* FindValueType(std::type_index type) const;

  // Bumped by every registration; lazy per-class caches compare against it.
  std::uint64_t Generation() const { return generation_; }

 private:
  template <class T>
  friend class ClassBuilder;
  ClassInfo& AddClass(std::string_view name, ClassKind kind, std::type_index type);
  const ValueType& AddValueType(ValueType::Recipe recipe);
  void Touch() { ++generation_; }

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::vector<const ClassInfo*> classList_;
  std::map<std::string, const ClassInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::map<std::string, const EnumInfo*, std::less<>> enumsByName_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
  std::unordered_map<std::type_index, std::unique_ptr<ValueType>> valueTypes_;
  std::vector<void (*)(TypeRegistry&)> used_;
  std::uint64_t generation_ = 1;
};

// --- templates --------------------------------------------------------------------------------------------

template <class T>
ClassBuilder<T> TypeRegistry::ComponentClass(std::string_view name) {
  static_assert(std::is_base_of_v<Component, T>, "ComponentClass<T>: T derives from engine::Component");
  ClassInfo& info = AddClass(name, ClassKind::Component, typeid(T));
  info.baseType_ = typeid(Component);
  info.hooks_ = HookMaskOf<T>();
  info.objectCast_ = &reflect_detail::CastObject<T>;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.componentFactory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  return ClassBuilder<T>(*this, info);
}

template <class T>
ClassBuilder<T> TypeRegistry::AssetClass(std::string_view name) {
  static_assert(std::is_base_of_v<Asset, T>, "AssetClass<T>: T derives from engine::Asset");
  ClassInfo& info = AddClass(name, ClassKind::Asset, typeid(T));
  info.baseType_ = typeid(Asset);
  info.objectCast_ = &reflect_detail::CastObject<T>;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.assetFactory_ = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
  }
  return ClassBuilder<T>(*this, info);
}

template <class T>
ClassBuilder<T> TypeRegistry::RecordType(std::string_view name) {
  static_assert(!std::is_base_of_v<Object, T>, "RecordType<T>: records are plain structs, not engine objects");
  static_assert(std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>,
                "RecordType<T>: records are default-constructible and copyable");
  ClassInfo& info = AddClass(name, ClassKind::Record, typeid(T));
  return ClassBuilder<T>(*this, info);
}

template <class E>
EnumBuilder<E> TypeRegistry::EnumType(std::string_view name) {
  static_assert(std::is_enum_v<E>, "EnumType<E>: E is an enum");
  ENGINE_ASSERT(FindEnum(name) == nullptr && FindEnum(typeid(E)) == nullptr, "enum registered twice");
  auto info = std::make_unique<EnumInfo>(std::string(name), typeid(E));
  EnumInfo& ref = *info;
  enumsByName_.emplace(ref.Name(), &ref);
  enumsByType_.emplace(typeid(E), &ref);
  enums_.push_back(std::move(info));
  Touch();
  return EnumBuilder<E>(ref);
}

template <class V>
const ValueType& TypeRegistry::TypeOf() {
  if (const ValueType* known = FindValueType(typeid(V))) return *known;
  ValueType::Recipe recipe = reflect_detail::MakeSpec<V>(*this);
  return AddValueType(std::move(recipe));
}

template <class T>
template <class B>
ClassBuilder<T>& ClassBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>(): B is a base class of T");
  info_->baseType_ = typeid(B);
  info_->base_ = nullptr;
  info_->upcast_ = &reflect_detail::UpcastTo<T, B>;
  registry_->Touch();
  return *this;
}

template <class T>
template <class C, class V>
ClassBuilder<T>& ClassBuilder<T>::Field(std::string_view name, V C::*member, Access access) {
  static_assert(std::is_base_of_v<C, T>, "Field(): the member belongs to this class or one of its bases");
  struct MemberAccessor final : FieldInfo::Accessor {
    explicit MemberAccessor(V C::*m) : member(m) {}
    void* Address(void* owner) const override { return &(static_cast<T*>(owner)->*member); }
    V C::*member;
  };
  ENGINE_ASSERT(info_->FindField(name) == nullptr || &info_->FindField(name)->Owner() != info_,
                "a class registers each field name once");
  const ValueType& type = registry_->template TypeOf<V>();
  info_->ownFields_.push_back(std::make_unique<FieldInfo>(std::string(name), type, access, *info_,
                                                          std::make_unique<MemberAccessor>(member)));
  registry_->Touch();
  return *this;
}

template <class T>
template <class G, class S>
requires(std::is_invocable_v<const G&, const T&> && !std::is_same_v<S, Access>) ClassBuilder<T>
&ClassBuilder<T>::Field(std::string_view name, G getter, S setter, Access access) {
  using V = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
  static_assert(std::is_invocable_v<const S&, T&, const V&>, "Field(): the setter takes what the getter returns");
  struct PropertyAccessor final : FieldInfo::Accessor {
    PropertyAccessor(G g, S s) : get(std::move(g)), set(std::move(s)) {}
    void* Address(void*) const override { return nullptr; }
    bool IsAccessorField() const override { return true; }
    bool Modify(void* owner, FieldInfo::Visit use) const override {
      T& self = *static_cast<T*>(owner);
      V value = std::invoke(get, std::as_const(self));
      if (!use(&value)) return false;
      std::invoke(set, self, std::as_const(value));
      return true;
    }
    void Inspect(const void* owner, FieldInfo::ConstVisit use) const override {
      const V value = std::invoke(get, *static_cast<const T*>(owner));
      use(&value);
    }
    void CopyBetween(void* targetOwner, const void* sourceOwner) const override {
      const V value = std::invoke(get, *static_cast<const T*>(sourceOwner));
      std::invoke(set, *static_cast<T*>(targetOwner), value);
    }
    G get;
    S set;
  };
  ENGINE_ASSERT(info_->FindField(name) == nullptr || &info_->FindField(name)->Owner() != info_,
                "a class registers each field name once");
  const ValueType& type = registry_->template TypeOf<V>();
  info_->ownFields_.push_back(
      std::make_unique<FieldInfo>(std::string(name), type, access, *info_,
                                  std::make_unique<PropertyAccessor>(std::move(getter), std::move(setter))));
  registry_->Touch();
  return *this;
}

template <class T>
template <class C, class A, class M>
ClassBuilder<T>& ClassBuilder<T>::AddMethod(std::string_view name, M method, MethodInfo::Params params,
                                            Access access) {
  static_assert(std::is_base_of_v<Object, T>, "methods are for components and assets");
  static_assert(std::is_base_of_v<C, T>, "Method(): the method belongs to this class or one of its bases");
  auto storage = std::make_unique<std::byte[]>(sizeof(M));
  std::memcpy(storage.get(), &method, sizeof(M));
  MethodInfo::Invoker invoker = [](const void* stored, Object& self, int argument, Object* object) {
    M m;
    std::memcpy(&m, stored, sizeof(M));
    C& target = *static_cast<T*>(reflect_detail::CastObject<T>(self));
    if constexpr (!std::is_void_v<A>) {
      A* component = dynamic_cast<A*>(object);
      if (component == nullptr) return false;
      (target.*m)(*component);
    } else if constexpr (std::is_invocable_v<M, C&, int>) {
      (target.*m)(argument);
    } else {
      (target.*m)();
    }
    return true;
  };
  info_->ownMethods_.push_back(std::make_unique<MethodInfo>(std::string(name), params, access, *info_, invoker,
                                                            std::move(storage), std::type_index(typeid(A))));
  registry_->Touch();
  return *this;
}

}  // namespace engine
