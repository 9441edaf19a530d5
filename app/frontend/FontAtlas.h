#pragma once
// FontAtlas: a TrueType font (DejaVu Sans by default) baked once through stb_truetype into a single-channel
// atlas of signed-distance glyphs, so that one atlas draws crisp text at any size, on the screen and in the
// world. Metrics are in em units (multiply by the font size); y is up, the pen on the baseline.
//
// Baked: printable ASCII, Latin-1 and a few symbols (• … € – — ‘ ’ “ ” ✓ ★ ← ↑ → ↓); anything else is drawn
// as '?'. Plain CPU data: the renderer uploads Pixels() as a texture.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

class FontAtlas {
 public:
  struct Glyph {
    float advance = 0.0f;       // em
    engine::Vec2 offset{0.0f};  // lower-left of the quad from the pen, em
    engine::Vec2 size{0.0f};    // quad size, em (zero for blanks)
    engine::Vec2 uvMin{0.0f}, uvMax{0.0f};
  };

  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakePixels = 44.0f;  // pixels per em in the atlas
  static constexpr int kPadding = 6;           // pixels of distance field around each glyph

  // The DejaVu Sans file of the fonts-dejavu-core package.
  static std::string DefaultFontPath();

  FontAtlas() = default;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes the font; false (logged) when the file is missing or not a font.
  bool Load(const std::string& path);
  bool IsLoaded() const { return loaded_; }

  // The glyph of `codepoint`, or the '?' glyph when it was not baked.
  const Glyph& Find(std::uint32_t codepoint) const;
  // Extra advance between two glyphs, em (printable ASCII pairs; 0 elsewhere).
  float Kerning(std::uint32_t left, std::uint32_t right) const;

  float Ascent() const { return ascent_; }    // em, above the baseline
  float Descent() const { return descent_; }  // em, below the baseline (positive)
  float LineHeight() const { return ascent_ + descent_ + lineGap_; }
  // Em of distance the field spans from the edge to its end (for the text shader's edge width).
  float FieldSpread() const { return kPadding / kBakePixels; }

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // kAtlasSize^2, top row first

 private:
  std::vector<std::uint8_t> pixels_;
  Glyph ascii_[256]{};
  std::unordered_map<std::uint32_t, Glyph> extra_;
  std::vector<float> kerning_;  // 95 x 95, printable ASCII
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
  bool loaded_ = false;
};

}  // namespace isles
