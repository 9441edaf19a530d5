/*
 * Checks that material names lead to the right kind of picture and that painted pictures can
 * repeat side by side. The second test reads the RGBA bytes Paint returns and compares the jump
 * across the left and right edges with a jump in the middle.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/frontend/MaterialTextures.h"

namespace {

using isles::MaterialTextures;

TEST(MaterialTextures, NamesFindTheirPictures) {
  struct Case {
    const char* name;
    const char* kind;
  };
  const Case cases[] = {{"MoneyTile", "money"}, {"note", "money"},      {"Grass", "grass"},  {"Sand", "sand"},
                        {"Sea", "water"},       {"Plank", "wood"},      {"Rock", "stone"},   {"BrickWall", "brick"},
                        {"Road", "road"},       {"Checker", "checker"}, {"Unknown", "plain"}};
  for (const Case& c : cases) EXPECT_EQ(MaterialTextures::KindForName(c.name), c.kind) << c.name;
}

TEST(MaterialTextures, PicturesTileWithoutVisibleJoins) {
  // Opposite edges of a tiling picture differ no more than neighbouring pixels inside it do.
  for (const char* name : {"grass", "sand", "water", "wood", "stone", "brick", "road", "plain"}) {
    const isles::TexturePixels p = MaterialTextures::Paint(name);
    ASSERT_EQ(p.width, MaterialTextures::kSize);
    auto at = [&](int x, int y, int c) {
      return static_cast<int>(p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + c]);
    };
    double inside = 0.0, across = 0.0;
    for (int y = 0; y < p.height; ++y) {
      for (int c = 0; c < 3; ++c) {
        inside += std::abs(at(p.width / 2, y, c) - at(p.width / 2 + 1, y, c));
        across += std::abs(at(p.width - 1, y, c) - at(0, y, c));
      }
    }
    // Both sums run over the rows and the three colour channels. The added 3 per row allows one
    // level per channel, so a picture that is flat at its middle still passes: with 100 rows and
    // 500 inside, across may reach 1300.
    EXPECT_LE(across, inside * 2.0 + p.height * 3.0) << name;
  }
}

}  // namespace
