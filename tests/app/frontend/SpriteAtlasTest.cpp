/*
 * Checks how names lead to sprites, what the drawn shapes look like when sampled, and that the
 * pictures named in the JSON content can be found. The content check walks each document, gathers
 * names by the key they stand under into one set, and then asks an atlas about each name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "app/frontend/SpriteAtlas.h"
#include "tests/kit/LogCapture.h"

namespace {

// Fields whose text value names a picture; values with a '/' are paths to an image object, not pictures.
bool NamesAPicture(const std::string& key) {
  // The length test must come first: for a key shorter than tail the unsigned subtraction would
  // wrap, and compare would throw out_of_range.
  const auto endsWith = [&key](std::string_view tail) {
    return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
  };
  return key == "sprite" || key == "icon" || key == "thumbnail" || key == "texture" || key == "starFull" ||
         key == "starEmpty" || endsWith("Sprite") || endsWith("Sprites");
}

// Walks the document depth first and carries along the key a value stands under. Array elements
// keep the array's key, so "starSprites": ["a", "b"] adds both a and b. The set drops repeats.
void CollectPictures(const nlohmann::json& node, const std::string& key, std::set<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [k, v] : node.items()) CollectPictures(v, k, out);
  } else if (node.is_array()) {
    for (const auto& v : node) CollectPictures(v, key, out);
  } else if (node.is_string() && NamesAPicture(key)) {
    const std::string name = node.get<std::string>();
    if (!name.empty() && name.find('/') == std::string::npos) out.insert(name);
  }
}

TEST(SpriteAtlas, NamesFindSpritesExactlyOrByKeywordAndAnEmptyNameDrawsWhite) {
  static isles::SpriteAtlas atlas;
  struct Case {
    const char* name;
    const char* sprite;
  };
  // Some names match a sprite exactly, as ring does, and others by a word inside them. The word
  // need not be the sprite's own name: IconMoney gives coin.
  const Case cases[] = {{"ring", "ring"},
                        {"", "white"},
                        {"ProgressRing", "ring"},
                        {"IconMoney", "coin"},
                        {"RadioOn", "toggle_on"},
                        {"radio_off", "toggle_off"},
                        {"SettingsButton", "gear"},
                        {"PopupBackground", "panel"},
                        {"Log", "log"},
                        {"switch_off", "toggle_off"},
                        {"backpack", "backpack"},
                        {"island", "island"},
                        {"skin_robot", "robot"},
                        {"SomethingElse", "missing"}};
  for (const Case& c : cases) EXPECT_EQ(atlas.Get(atlas.Find(c.name)).name, c.sprite) << c.name;
}

TEST(SpriteAtlas, ShapesAreOpaqueInsideAndClearOutside) {
  static isles::SpriteAtlas atlas;
  EXPECT_EQ(atlas.Sample(atlas.Find("white"), {0.0f, 0.0f})[3], 255);
  const int circle = atlas.Find("circle");
  EXPECT_EQ(atlas.Sample(circle, {0.5f, 0.5f})[3], 255);
  // Points are fractions of the sprite and index 3 is alpha. This one lies about 0.68 from the
  // centre, outside a circle of radius 0.5.
  EXPECT_EQ(atlas.Sample(circle, {0.02f, 0.02f})[3], 0);
  const int ring = atlas.Find("ring");
  EXPECT_EQ(atlas.Sample(ring, {0.5f, 0.5f})[3], 0) << "a ring is hollow";
  EXPECT_EQ(atlas.Sample(ring, {0.5f, 0.96f})[3], 255);
}

TEST(SpriteAtlas, AMissingPictureIsLoggedOnceAndDrawsAPlaceholderUnlikeAFill) {
  testkit::LogCapture log;
  // Made after the capture starts and not shared with the other tests, so the single log entry
  // counted below comes from the two lookups here.
  isles::SpriteAtlas atlas;
  const int first = atlas.Find("NoSuchPicture");
  EXPECT_EQ(atlas.Find("NoSuchPicture"), first);
  EXPECT_EQ(first, atlas.Missing());
  EXPECT_EQ(log.Count("NoSuchPicture"), 1);
  const auto placeholder = atlas.Sample(first, {0.75f, 0.25f});
  const auto fill = atlas.Sample(atlas.White(), {0.75f, 0.25f});
  EXPECT_NE(placeholder, fill) << "a missing picture must not look like a plain fill";
  // Find gives a usable index even for a missing name, so callers need Resolves to tell the cases
  // apart. It accepts a keyword match as found.
  EXPECT_FALSE(atlas.Resolves("NoSuchPicture"));
  EXPECT_TRUE(atlas.Resolves("IconMoney"));
}

TEST(SpriteAtlas, EveryPictureTheContentNamesHasASprite) {
  const std::filesystem::path content = std::filesystem::path(isles::build::kSourceDir) / "content";
  std::set<std::string> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    // Materials name textures of their own, which the atlas does not draw.
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "materials" ||
        entry.path().string().find("/materials/") != std::string::npos)
      continue;
    std::ifstream in(entry.path());
    // With exceptions off, broken JSON comes back as a discarded value, which the assert below
    // reports together with the file's path.
    const nlohmann::json doc =
        nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    CollectPictures(doc, "", pictures);
  }
  // Without this a scan that gathered nothing would leave the loop below with no work, and the
  // test would pass.
  ASSERT_TRUE(pictures.count("island")) << "the scan no longer sees the HUD's pictures";
  const isles::SpriteAtlas atlas;
  for (const std::string& name : pictures) EXPECT_TRUE(atlas.Resolves(name)) << "no sprite for \"" << name << "\"";
}

}  // namespace
