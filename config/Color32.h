#pragma once
// A colour as four bytes, 0..255 per channel; the form tuning tables write colours in.
#include <cstdint>

namespace isles {

struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace isles
