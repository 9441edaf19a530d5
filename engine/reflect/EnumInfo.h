#pragma once
// One registered enum: its values by name (files name enum values, never numbers).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class EnumInfo {
 public:
  struct Entry {
    std::string name;
    std::int64_t value;
  };
  EnumInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  std::type_index CppType() const { return type_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::optional<std::int64_t> ValueOf(std::string_view name) const;
  // Null when the number has no name.
  const std::string* NameOf(std::int64_t value) const;
  void Add(std::string name, std::int64_t value);

 private:
  std::string name_;
  std::type_index type_;
  std::vector<Entry> entries_;
};

}  // namespace engine
