#pragma once
// One registered field: its name, type, access and declaring class, and typed access by name.
//
// A field is either a data member (it has an address) or an accessor field, read through a getter and
// written through a setter (a class that keeps a value private so that changing it can update something
// else). Code that works on any field goes through Modify / Inspect / CopyValue, which serve both kinds;
// Address() and Find<V>() are for data members only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/reflect/ValueType.h"

namespace engine {

class ClassInfo;
class Object;

enum class Access : std::uint8_t { Public, NonPublic };

class FieldInfo {
 public:
  // A callback on the untyped value of a field, without a heap allocation: `call(context, value)`.
  struct Visit {
    void* context;
    bool (*call)(void* context, void* value);
    bool operator()(void* value) const { return call(context, value); }
  };
  struct ConstVisit {
    void* context;
    void (*call)(void* context, const void* value);
    void operator()(const void* value) const { call(context, value); }
  };

  struct Accessor {
    virtual ~Accessor() = default;
    // `owner` points to an object of the field's owner class. Null for an accessor field.
    virtual void* Address(void* owner) const = 0;
    // The defaults serve data members; accessor fields work on a copy of the value.
    virtual bool IsAccessorField() const { return false; }
    virtual bool Modify(void* owner, Visit use) const { return use(Address(owner)); }
    virtual void Inspect(const void* owner, ConstVisit use) const { use(Address(const_cast<void*>(owner))); }
    // Accessor fields only: the value of `sourceOwner` into `targetOwner` (getter, then setter).
    virtual void CopyBetween(void* targetOwner, const void* sourceOwner) const {}
  };
  FieldInfo(std::string name, const ValueType& type, Access access, const ClassInfo& owner,
            std::unique_ptr<Accessor> accessor);

  const std::string& Name() const { return name_; }
  const ValueType& Type() const { return *type_; }
  FieldKind Kind() const { return type_->Kind(); }
  bool IsPublic() const { return access_ == Access::Public; }
  // The class that declares the field (a base of the class it was found on, possibly).
  const ClassInfo& Owner() const { return *owner_; }
  // Read through a getter and written through a setter; it has no address.
  bool IsAccessorField() const { return accessor_->IsAccessorField(); }

  // The data member inside a component or asset that is an Owner() (a derived class is fine); asserts
  // otherwise, and for accessor fields.
  void* Address(Object& object) const;
  const void* Address(const Object& object) const { return Address(const_cast<Object&>(object)); }
  // The data member inside a record (or object) `instance` whose class is `instanceClass` (Owner() or derived).
  void* Address(void* instance, const ClassInfo& instanceClass) const;

  // Calls `use(void* value)` on the field's value. For a data member that is the member itself; for an
  // accessor field it is a copy read through the getter, written back through the setter when `use`
  // returns true (so a failed read of content leaves the object as it was). Returns what `use` returned.
  template <class F>
  bool Modify(Object& object, F&& use) const {
    return accessor_->Modify(OwnerPart(object), MakeVisit(use));
  }
  template <class F>
  bool Modify(void* instance, const ClassInfo& instanceClass, F&& use) const {
    return accessor_->Modify(OwnerPart(instance, instanceClass), MakeVisit(use));
  }
  // Calls `use(const void* value)` with the field's value (for an accessor field, a copy from the getter).
  template <class F>
  void Inspect(const Object& object, F&& use) const {
    accessor_->Inspect(OwnerPart(const_cast<Object&>(object)), MakeConstVisit(use));
  }
  template <class F>
  void Inspect(const void* instance, const ClassInfo& instanceClass, F&& use) const {
    accessor_->Inspect(OwnerPart(const_cast<void*>(instance), instanceClass), MakeConstVisit(use));
  }
  // The field's value of `source` into `target` (both Owner()s or derived).
  void CopyValue(Object& target, const Object& source) const;

  // Typed access. Find: the data member, null when the field is not of type V or is an accessor field.
  // Set / Get serve both kinds: false / nullopt when the field is not of type V.
  template <class V>
  V* Find(Object& object) const {
    return type_->Is<V>() && !IsAccessorField() ? static_cast<V*>(Address(object)) : nullptr;
  }
  template <class V>
  bool Set(Object& object, V value) const {
    if (!type_->Is<V>()) return false;
    return Modify(object, [&](void* p) {
      *static_cast<V*>(p) = std::move(value);
      return true;
    });
  }
  template <class V>
  std::optional<V> Get(const Object& object) const {
    if (!type_->Is<V>()) return std::nullopt;
    std::optional<V> out;
    Inspect(object, [&](const void* p) { out = *static_cast<const V*>(p); });
    return out;
  }

 private:
  void* OwnerPart(Object& object) const;
  void* OwnerPart(void* instance, const ClassInfo& instanceClass) const;
  template <class F>
  static Visit MakeVisit(F& use) {
    return Visit{const_cast<void*>(static_cast<const void*>(&use)),
                 [](void* c, void* v) -> bool { return (*static_cast<std::remove_reference_t<F>*>(c))(v); }};
  }
  template <class F>
  static ConstVisit MakeConstVisit(F& use) {
    return ConstVisit{const_cast<void*>(static_cast<const void*>(&use)),
                      [](void* c, const void* v) { (*static_cast<std::remove_reference_t<F>*>(c))(v); }};
  }

  std::string name_;
  const ValueType* type_;
  Access access_;
  const ClassInfo* owner_;
  std::unique_ptr<Accessor> accessor_;
};

}  // namespace engine
