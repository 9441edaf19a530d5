#pragma once
// ValidationContext: where an asset reports what is wrong with its content once its fields are read —
// what the shape of a file cannot say (a name that must match another entry, a value out of range).
// Locations are JSON pointers into the asset's "fields" object ("/layers/0/states/1/clip"); the resource
// cache places them in the file, so a failed check reads like any other load error and fails the load.
#include <string>
#include <vector>

namespace engine {

class ValidationContext {
 public:
  struct Problem {
    std::string pointer;  // within the asset's fields; "" for the asset as a whole
    std::string message;  // what is wrong, what was expected
  };

  void Error(std::string pointer, std::string message) {
    problems_.push_back(Problem{std::move(pointer), std::move(message)});
  }
  bool Failed() const { return !problems_.empty(); }
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

}  // namespace engine
