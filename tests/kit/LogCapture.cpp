/*
 * Adds a sink to the engine log, stores a copy of each line it gets and counts the stored lines by
 * text or by level.
 */
#include "tests/kit/LogCapture.h"

namespace testkit {

LogCapture::LogCapture() {
  token_ = engine::Log::AddSink([this](const engine::LogLine& line) { lines_.push_back(line); });
}

// The sink captures `this`, so it must not outlive the object.
LogCapture::~LogCapture() { engine::Log::RemoveSink(token_); }

int LogCapture::Count(std::string_view part) const {
  int n = 0;
  for (auto& line : lines_) n += line.message.find(part) != std::string::npos ? 1 : 0;
  return n;
}

int LogCapture::Count(engine::LogLevel level) const {
  int n = 0;
  for (auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace testkit
