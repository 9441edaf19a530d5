#pragma once
// A weak handle to a running routine (index + generation into the world's routine table).
// A default handle is null; a handle of a routine that ended stays safe to use and reports not running.
#include <cstdint>

namespace engine {

struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
  // Still running in the current world.
  bool IsRunning() const;
};

}  // namespace engine
