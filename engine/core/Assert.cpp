/*
 * Keeps the process-wide assertion handler and sends each failure to it first, falling back to a
 * line on stderr and an abort.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
AssertHandler gHandler = nullptr;

std::string Describe(const char* expression, const char* message, const char* file, int line) {
  return std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + expression + " (" + message + ")";
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = gHandler;
  gHandler = handler;
  return previous;
}

void AssertFailed(const char* expression, const char* message, const char* file, int line) {
  // A handler avoids the abort only by not returning, as ThrowingAssertHandler does by throwing;
  // otherwise the print and abort below still run.
  if (gHandler != nullptr) gHandler(expression, message, file, line);
  std::fprintf(stderr, "%s\n", Describe(expression, message, file, line).c_str());
  std::abort();
}

void ThrowingAssertHandler(const char* expression, const char* message, const char* file, int line) {
  throw AssertionFailure(Describe(expression, message, file, line));
}

}  // namespace engine
