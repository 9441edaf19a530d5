#pragma once
// The outcome of loading a content file: nothing, or the list of what is wrong with it.
// Each error names the file, where in it (a JSON pointer such as /nodes/0/components/2/fields/speed, and
// the line for syntax errors) and what was expected. The program exits with status 2 on a failed load.
#include <string>
#include <vector>

namespace engine {

struct DataError {
  std::string file;     // as given: "content/scenes/Main.json" or "<text>"
  std::string pointer;  // JSON pointer of the offending value; empty for file-level errors
  int line = 0;         // 1-based, for syntax errors; 0 when unknown
  std::string message;  // what is wrong, what was expected

  // "content/scenes/Main.json:/nodes/0/fields/speed: expected a number ..." or "file:12: syntax error ..."
  std::string ToString() const;
};

class LoadResult {
 public:
  bool Ok() const { return errors_.empty(); }
  explicit operator bool() const { return Ok(); }
  const std::vector<DataError>& Errors() const { return errors_; }
  void Add(DataError error) { errors_.push_back(std::move(error)); }
  void Append(const LoadResult& other);
  // One line per error.
  std::string Message() const;

 private:
  std::vector<DataError> errors_;
};

}  // namespace engine
