#pragma once
// Ref<T>: a weak handle to an engine object (or to an interface implemented by one).
//
// It holds the object's id and a pointer; the pointer is only handed out while the id is alive in the object
// table, so a Ref to a destroyed object reads as null. `if (ref)` means "the object exists". Dereferencing a
// null Ref is a programming error (assertion). Keep Refs, not raw pointers, across frames.
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), id_(object != nullptr ? IdOf(object) : ObjectId{}) {}
  Ref(T& object) : Ref(&object) {}

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
    if (U* p = other.Get()) {
      ptr_ = p;
      id_ = other.GetObjectId();
    }
  }

  T* Get() const { return ObjectTable::IsAlive(id_) ? ptr_ : nullptr; }
  explicit operator bool() const { return ObjectTable::IsAlive(id_); }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  ObjectId GetObjectId() const { return id_; }
  void Reset() { *this = Ref(); }

  // The same object seen as U, or null when it is not a U (or gone).
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.GetObjectId() == b.GetObjectId();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b && (b != nullptr || !a); }

 private:
  static ObjectId IdOf(T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(object)->GetObjectId();
    } else {
      const Object* base = dynamic_cast<const Object*>(object);
      ENGINE_ASSERT(base != nullptr, "Ref to an interface of something that is not an engine object");
      return base->GetObjectId();
    }
  }
  T& Deref() const {
    T* p = Get();
    ENGINE_ASSERT(p != nullptr, "dereferenced a null or destroyed Ref");
    return *p;
  }

  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<engine::ObjectId>{}(ref.GetObjectId());
  }
};
