/*
 * Collects reset callbacks in a function-local static, so registering during static initialisation
 * works, and RunAll keeps them for the next run.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticReset::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::RunAll() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
