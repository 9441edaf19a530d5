#pragma once
// Programming errors: ENGINE_ASSERT stops the program with a clear message.
// The handler is replaceable so that tests and the headless runner turn a failed assertion into a
// readable failure (tests install one that throws AssertionFailure).
#include <stdexcept>
#include <string>

namespace engine {

struct AssertionFailure : std::logic_error {
  using std::logic_error::logic_error;
};

using AssertHandler = void (*)(const char* expression, const char* message, const char* file, int line);

// Returns the previous handler. nullptr restores the default (print to stderr, abort).
AssertHandler SetAssertHandler(AssertHandler handler);

// Calls the handler; if the handler returns, aborts.
[[noreturn]] void AssertFailed(const char* expression, const char* message, const char* file, int line);

// A handler that throws AssertionFailure with the whole message; used by tests.
void ThrowingAssertHandler(const char* expression, const char* message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
