#pragma once
// SpriteAtlas: every picture the front end draws UI images and particles with, painted procedurally at start
// into one RGBA atlas (straight alpha), found by name. Content names sprites freely: an exact name below
// wins, else the first keyword found in the lower-cased name ("IconMoney" → coin, "RadioOn" → toggle_on).
// An empty name draws the plain white rectangle (a tinted fill); a name that matches nothing draws the
// magenta checker "missing" and is logged once, so a picture content asks for never passes for a fill.
//
//   white circle soft ring ring_thin star star_empty sparkle rounded panel button shadow smoke leaf
//   coin note log plank stone brick ticket gear check cross arrow lock sound sound_off vibrate vibrate_off
//   toggle_on toggle_off backpack island segway robot boots log_pile saw kiln brick_pile missing
//
// Sliced sprites (rounded, panel, button) carry a border: the part of each edge that keeps its size when a
// Sliced image stretches. Icons are painted in their own colours; an image's colour multiplies them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

class SpriteAtlas {
 public:
  static constexpr int kCell = 128;  // pixels per sprite cell
  static constexpr int kColumns = 8;
  static constexpr int kSize = kCell * kColumns;

  struct Sprite {
    std::string name;
    engine::Vec2 uvMin{0.0f};
    engine::Vec2 uvMax{1.0f};
    float border = 0.0f;  // sliced border as a fraction of the sprite's size (0: not sliceable)
  };

  SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The sprite of `name` (see above); remembered, so each name is resolved once.
  int Find(std::string_view name);
  const Sprite& Get(int id) const { return sprites_[static_cast<std::size_t>(id)]; }
  int White() const { return 0; }
  int Missing() const { return missing_; }
  // Whether `name` finds a picture (exactly or by keyword) rather than the placeholder; logs nothing.
  bool Resolves(std::string_view name) const;
  std::size_t Count() const { return sprites_.size(); }

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // kSize x kSize RGBA, top row first
  // The RGBA of the atlas at a sprite's uv (0..1 across the sprite; v up), for tests.
  std::array<std::uint8_t, 4> Sample(int id, engine::Vec2 uv) const;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int Resolve(std::string_view name) const;
  int Exact(std::string_view name) const;
  void Paint();

  std::vector<Sprite> sprites_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> found_;
  int missing_ = 0;
};

}  // namespace isles
