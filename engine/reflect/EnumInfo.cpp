/*
 * Maps an enum's names to numbers and back by linear search in the order added.
 */
#include "engine/reflect/EnumInfo.h"

#include "engine/core/Assert.h"

namespace engine {

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return e.value;
  }
  return std::nullopt;
}

// Add checks names only, so two names may share a number; the one added first is returned. The
// pointer leads into entries_, which a later Add may reallocate.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
  for (const Entry& e : entries_) {
    if (e.value == value) return &e.name;
  }
  return nullptr;
}

void EnumInfo::Add(std::string name, std::int64_t value) {
  ENGINE_ASSERT(!ValueOf(name).has_value(), "an enum names each value once");
  entries_.push_back(Entry{std::move(name), value});
}

}  // namespace engine
