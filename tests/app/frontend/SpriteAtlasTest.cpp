#include <gtest/gtest.h>

#include "app/frontend/SpriteAtlas.h"

namespace {

TEST(SpriteAtlas, NamesFindSpritesExactlyByKeywordOrFallBackToWhite) {
  static isles::SpriteAtlas atlas;
  struct Case {
    const char* name;
    const char* sprite;
  };
  const Case cases[] = {{"ring", "ring"},         {"", "white"},         {"ProgressRing", "ring"},
                        {"IconMoney", "coin"},    {"RadioOn", "toggle_on"}, {"radio_off", "toggle_off"},
                        {"SettingsButton", "gear"}, {"PopupBackground", "panel"}, {"Log", "log"},
                        {"SomethingElse", "white"}};
  for (const Case& c : cases) EXPECT_EQ(atlas.Get(atlas.Find(c.name)).name, c.sprite) << c.name;
}

TEST(SpriteAtlas, ShapesAreOpaqueInsideAndClearOutside) {
  static isles::SpriteAtlas atlas;
  EXPECT_EQ(atlas.Sample(atlas.Find("white"), {0.0f, 0.0f})[3], 255);
  const int circle = atlas.Find("circle");
  EXPECT_EQ(atlas.Sample(circle, {0.5f, 0.5f})[3], 255);
  EXPECT_EQ(atlas.Sample(circle, {0.02f, 0.02f})[3], 0);
  const int ring = atlas.Find("ring");
  EXPECT_EQ(atlas.Sample(ring, {0.5f, 0.5f})[3], 0) << "a ring is hollow";
  EXPECT_EQ(atlas.Sample(ring, {0.5f, 0.96f})[3], 255);
}

}  // namespace
