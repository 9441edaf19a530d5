#pragma once
// One registered field: its name, type, access and declaring class, and typed access by name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/ValueType.h"

namespace engine {

class ClassInfo;
class Object;

enum class Access : std::uint8_t { Public, NonPublic };

class FieldInfo {
 public:
  struct Accessor {
    virtual ~Accessor() = default;
    // `owner` points to an object of the field's owner class.
    virtual void* Address(void* owner) const = 0;
  };
  FieldInfo(std::string name, const ValueType& type, Access access, const ClassInfo& owner,
            std::unique_ptr<Accessor> accessor);

  const std::string& Name() const { return name_; }
  const ValueType& Type() const { return *type_; }
  FieldKind Kind() const { return type_->Kind(); }
  bool IsPublic() const { return access_ == Access::Public; }
  // The class that declares the field (a base of the class it was found on, possibly).
  const ClassInfo& Owner() const { return *owner_; }

  // The field inside a component or asset that is an Owner() (a derived class is fine); asserts otherwise.
  void* Address(Object& object) const;
  const void* Address(const Object& object) const { return Address(const_cast<Object&>(object)); }
  // The field inside a record (or object) `instance` whose class is `instanceClass` (Owner() or derived).
  void* Address(void* instance, const ClassInfo& instanceClass) const;

  // Typed access: null / false / nullopt when the field is not of type V.
  template <class V>
  V* Find(Object& object) const {
    return type_->Is<V>() ? static_cast<V*>(Address(object)) : nullptr;
  }
  template <class V>
  bool Set(Object& object, V value) const {
    V* p = Find<V>(object);
    if (p == nullptr) return false;
    *p = std::move(value);
    return true;
  }
  template <class V>
  std::optional<V> Get(const Object& object) const {
    if (!type_->Is<V>()) return std::nullopt;
    return *static_cast<const V*>(Address(object));
  }

 private:
  std::string name_;
  const ValueType* type_;
  Access access_;
  const ClassInfo* owner_;
  std::unique_ptr<Accessor> accessor_;
};

}  // namespace engine
