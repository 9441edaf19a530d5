#pragma once
// The one engine log. Lines carry a level and a tag ("prefs", "nav", "game"...).
// By default lines of level Info and above go to stderr; sinks see every line (tests capture them).
// Single-threaded, like the rest of the engine.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string tag;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Write(LogLevel level, std::string_view tag, std::string_view message);
  static void Debug(std::string_view tag, std::string_view message) { Write(LogLevel::Debug, tag, message); }
  static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
  static void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
  static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Lines below this level are not printed to stderr (sinks still get them).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
};

const char* ToString(LogLevel level);

}  // namespace engine
