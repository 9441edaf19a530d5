#pragma once
// Records every engine log line while it lives.
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testkit {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogLine>& Lines() const { return lines_; }
  // Lines whose message contains `part` (any level when `level` is omitted).
  int Count(std::string_view part) const;
  int Count(engine::LogLevel level) const;
  bool Has(std::string_view part) const { return Count(part) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<engine::LogLine> lines_;
  int token_;
};

}  // namespace testkit
