#pragma once
// MaterialTextures: the pictures materials tile over meshes, painted procedurally by name (RGBA, 128 x 128,
// seamless so that tiling shows no joins). A name is matched by the first keyword it contains (lower-cased):
//
//   money  "money" "note" "cash" "bill"   one banknote seen from above (the money piles tile one per note)
//   grass  "grass" "lawn" "ground"        sand   "sand" "beach"        water "water" "sea"
//   wood   "wood" "plank" "log" "bark"    stone  "stone" "rock" "cobble"
//   brick  "brick" "wall"                 road   "road" "path" "asphalt"  checker "checker" "grid"
//   anything else: a faint, nearly white grain, so the material's colour shows as it is.
#include <cstdint>
#include <string_view>
#include <vector>

namespace isles {

struct TexturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

class MaterialTextures {
 public:
  static constexpr int kSize = 128;
  static std::string_view KindForName(std::string_view name);
  static TexturePixels Paint(std::string_view name);
};

}  // namespace isles
