#pragma once
// The record every level operation of the production buildings and workers keeps: the highest level ever
// applied, under a global preferences key ("SetSpeed_", "SetCapacity_" or "SetUpgrade_" followed by the
// component's id). Components with the same key share one record. Only written here; scene dependencies read
// it.
#include <cstddef>
#include <string_view>

namespace isles {

// Stores `level` under prefix + id unless the stored value (0 when missing) is already as high.
void RecordHighestLevel(std::string_view prefix, std::string_view id, int level);

// Whether `level` indexes an entry of an array of `size` entries (level 0 is the first).
inline bool HasLevel(int level, std::size_t size) { return level >= 0 && static_cast<std::size_t>(level) < size; }

}  // namespace isles
