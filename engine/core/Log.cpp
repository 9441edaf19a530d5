/*
 * Writes log lines at or above a console level to stderr and passes lines of whatever level to the
 * registered sinks. The sinks live in one process-wide list, keyed by the tokens that AddSink
 * hands out.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct SinkEntry {
  int token;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int gNextToken = 1;
LogLevel gConsoleLevel = LogLevel::Info;
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  if (level >= gConsoleLevel) {
    // A string_view need not end in a null, so %.*s takes its length as an int first.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", ToString(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
  }
  if (Sinks().empty()) return;
  LogLine line{level, std::string(tag), std::string(message)};
  // A sink may add or remove sinks; walk a copy of the tokens' state.
  auto sinks = Sinks();
  // A sink added during this loop first hears the next line; one removed during it still gets this
  // one.
  for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
  Sinks().push_back({gNextToken, std::move(sink)});
  return gNextToken++;
}

void Log::RemoveSink(int token) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

void Log::SetConsoleLevel(LogLevel level) { gConsoleLevel = level; }
LogLevel Log::ConsoleLevel() { return gConsoleLevel; }

}  // namespace engine
