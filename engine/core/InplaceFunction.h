/*
 * Erases the callable's type without virtual functions: the constructor builds the callable in
 * storage_ and points ops_ at a static table of functions made for that type. Calls, copies, moves
 * and destruction then go through ops_, and a null ops_ is the only mark of an empty object.
 * Assignment destroys the held callable before building the new one, so storage_ never holds two.
 */
#pragma once
// A callable stored inside the object, never on the heap: used where callbacks are made every frame
// (routine waits, delayed calls, tweens), so steady-state frames allocate nothing. A callable that does not
// fit is a compile error; capture a pointer or a Ref instead of big state.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // The constraint keeps InplaceFunction itself out of this template; otherwise a non-const lvalue
  // would match it better than the copy constructor.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, F&, Args...>)
      InplaceFunction(F&& f) {
    using Stored = std::decay_t<F>;
    static_assert(sizeof(Stored) <= Capacity, "callable too big for InplaceFunction; capture less");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned");
    new (&storage_) Stored(std::forward<F>(f));
    ops_ = &OpsFor<Stored>::kOps;
  }

  InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
  InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
  InplaceFunction& operator=(const InplaceFunction& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }

  // The const_cast lets a const InplaceFunction run a callable that changes its own state, such as
  // a mutable lambda.
  R operator()(Args... args) const {
    ENGINE_ASSERT(ops_ != nullptr, "called an empty InplaceFunction");
    return ops_->invoke(const_cast<void*>(static_cast<const void*>(&storage_)), std::forward<Args>(args)...);
  }

  void Reset() {
    if (ops_ != nullptr) ops_->destroy(&storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <class F>
  struct OpsFor {
    static R Invoke(void* f, Args&&... args) { return (*static_cast<F*>(f))(std::forward<Args>(args)...); }
    static void Copy(void* to, const void* from) {
      if constexpr (std::is_copy_constructible_v<F>) {
        new (to) F(*static_cast<const F*>(from));
      } else {
        // The table needs a Copy for every type, so a move-only callable is accepted and moved
        // freely, and fails only when a copy is attempted.
        ENGINE_ASSERT(false, "copied an InplaceFunction holding a move-only callable");
      }
    }
    static void Move(void* to, void* from) { new (to) F(std::move(*static_cast<F*>(from))); }
    static void Destroy(void* f) { static_cast<F*>(f)->~F(); }
    static constexpr Ops kOps{&Invoke, &Copy, &Move, &Destroy};
  };

  void CopyFrom(const InplaceFunction& other) {
    if (other.ops_ != nullptr) other.ops_->copy(&storage_, &other.storage_);
    ops_ = other.ops_;
  }
  // Moving leaves the source empty: its moved-from callable is destroyed and its ops_ cleared,
  // after ops_ has been taken over here.
  void MoveFrom(InplaceFunction& other) {
    if (other.ops_ != nullptr) other.ops_->move(&storage_, &other.storage_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
