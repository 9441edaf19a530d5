#pragma once
// Private to engine/data: numbers too large for a double, found before nlohmann's parser sees them, for it
// stops the whole text at the first one. Each is replaced by a marker string that the document builder
// recognises, so that a reader can refuse that value alone and name where it stood.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data_detail {

struct LargeNumber {
  std::string token;  // as the text wrote it: "1e400"
  int line = 0;
};

struct MarkedText {
  std::string text;  // the text with each large number replaced by its marker (lines unchanged)
  std::vector<LargeNumber> numbers;
};

// Nullopt when the text holds no such number (the common case: nothing is copied).
std::optional<MarkedText> MarkLargeNumbers(std::string_view text, bool allowComments);

// The number a string value marks, or null when it is not a marker.
const LargeNumber* MarkedNumber(std::string_view value, const std::vector<LargeNumber>& numbers);

}  // namespace engine::data_detail
