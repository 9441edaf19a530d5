#pragma once
// Routines: long-running behaviour written as C++20 coroutines.
//
//   Routine Chop(float cooldown) {            // a member function of a component
//     co_await Wait::Seconds(cooldown);
//     co_await Wait::Until([this] { return ready_; });
//   }
//   RoutineHandle h = StartRoutine(Chop(0.75f));
//
// The body runs at once up to its first wait; the world resumes it at the frame point its wait names (see
// World.h). It ends when it returns, when stopped, when its runner is destroyed or its runner's node is
// deactivated; a stopped routine's frame is destroyed at its current wait, so RAII cleanup runs.
// Pass parameters by value. Never write a coroutine lambda with captures (the captures die before the frame);
// a predicate captured by a wait is fine. Frames come from SlabPool (no heap traffic in steady state).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/InplaceFunction.h"
#include "engine/core/SlabPool.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

enum class WaitKind : std::uint8_t {
  None,  // not waiting (running, or just created)
  NextFrame,
  Seconds,      // scaled time
  RealSeconds,  // unscaled time
  EndOfFrame,
  PhysicsStep,
  Until,    // predicate true
  While,    // predicate false
  Routine,  // another routine ended
};

using WaitPredicate = InplaceFunction<bool(), 48>;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    WaitPredicate predicate;
    RoutineHandle awaited;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    static void* operator new(std::size_t bytes) { return SlabPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { SlabPool::Free(block, bytes); }
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (frame_) frame_.destroy();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Hands the frame to the scheduler.
  Frame Release() { return std::exchange(frame_, {}); }

 private:
  explicit Routine(Frame frame) : frame_(frame) {}
  Frame frame_;
};

// The awaitable every wait returns. Filled in by the Wait:: factories below.
struct WaitAwaiter {
  WaitKind kind = WaitKind::None;
  float seconds = 0.0f;
  WaitPredicate predicate;
  RoutineHandle awaited;

  static WaitAwaiter Of(WaitKind kind, float seconds = 0.0f) {
    WaitAwaiter w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
  }

  bool await_ready() const noexcept { return kind == WaitKind::Routine && !awaited.IsRunning(); }
  void await_suspend(Routine::Frame frame) {
    auto& p = frame.promise();
    p.wait = kind;
    p.seconds = seconds;
    p.predicate = std::move(predicate);
    p.awaited = awaited;
  }
  void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter NextFrame() { return WaitAwaiter::Of(WaitKind::NextFrame); }
inline WaitAwaiter Seconds(float s) { return WaitAwaiter::Of(WaitKind::Seconds, s); }
inline WaitAwaiter RealSeconds(float s) { return WaitAwaiter::Of(WaitKind::RealSeconds, s); }
inline WaitAwaiter EndOfFrame() { return WaitAwaiter::Of(WaitKind::EndOfFrame); }
inline WaitAwaiter PhysicsStep() { return WaitAwaiter::Of(WaitKind::PhysicsStep); }
inline WaitAwaiter Until(WaitPredicate p) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Until);
  w.predicate = std::move(p);
  return w;
}
inline WaitAwaiter While(WaitPredicate p) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::While);
  w.predicate = std::move(p);
  return w;
}
inline WaitAwaiter For(RoutineHandle h) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Routine);
  w.awaited = h;
  return w;
}
}  // namespace Wait

// `co_await handle` waits until that routine ends.
inline WaitAwaiter operator co_await(RoutineHandle h) { return Wait::For(h); }

}  // namespace engine
