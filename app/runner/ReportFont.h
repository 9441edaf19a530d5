#pragma once
// ReportFont: a 5×7 pixel font for the labels of the economy picture, so that the report needs no font file.
// Holds digits, the capital letters the labels use (lower case is drawn as capitals) and ": / - . ,".
#include <array>
#include <cstdint>

namespace isles {

struct ReportFont {
  static constexpr int kWidth = 5, kHeight = 7, kAdvance = 6;
  // The glyph's rows, top first; bit 4 is the leftmost column. Characters without a glyph are blank.
  static std::array<std::uint8_t, kHeight> Glyph(char c);
};

}  // namespace isles
