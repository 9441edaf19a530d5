#pragma once
// Static state the game names (registries, "current" instances, class-wide fields) is real static state; each
// piece registers a reset here so that ending a world clears it and the next world starts clean.
// Register once (e.g. from a function-local static initialiser); resets run in reverse order of registration.
#include <functional>

namespace engine {

class StaticReset {
 public:
  static void Register(std::function<void()> reset);
  // Runs every registered reset. Called by ~World.
  static void RunAll();
};

}  // namespace engine
