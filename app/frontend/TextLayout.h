#pragma once
// TextLayout: places the glyphs of a UTF-8 text in a box — lines broken at '\n' and, with word wrap, at the
// last space that fits (a word longer than the box is broken where it overflows) — aligned inside the box
// by an engine::Alignment. Text that does not fit in height overflows the box rather than being cut.
// Coordinates are the box's: origin at its lower-left corner, y up, in the units of `fontSize`.
// Scratch storage is kept between builds, so laying out again allocates nothing once warmed up.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace isles {

class FontAtlas;

struct GlyphQuad {
  engine::Vec2 min{0.0f}, max{0.0f};
  engine::Vec2 uvMin{0.0f}, uvMax{0.0f};
};

class TextLayout {
 public:
  struct Params {
    std::string_view text;
    float fontSize = 36.0f;
    engine::Alignment alignment = engine::Alignment::UpperLeft;
    bool wordWrap = true;
    engine::Vec2 box{0.0f};  // a width of 0 never wraps
  };

  void Build(const FontAtlas& font, const Params& params);

  const std::vector<GlyphQuad>& Quads() const { return quads_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The widest line's width and the lines' total height.
  engine::Vec2 Size() const { return size_; }
  // Where the glyphs' ink and advances span, in box coordinates (for tests and hit boxes).
  engine::Vec2 LineStart(int line) const { return lines_[static_cast<std::size_t>(line)].origin; }
  float LineWidth(int line) const { return lines_[static_cast<std::size_t>(line)].width; }

  // The advance width of a single line of text (no wrapping), in the units of `fontSize`.
  static float MeasureLine(const FontAtlas& font, std::string_view text, float fontSize);
  // UTF-8 to code points; malformed bytes become U+FFFD.
  static void Decode(std::string_view text, std::vector<std::uint32_t>& out);

 private:
  struct Line {
    std::size_t begin, end;  // code point range, trailing spaces excluded
    float width;
    engine::Vec2 origin;  // pen position of the first glyph on the baseline
  };
  float Advance(const FontAtlas& font, std::size_t index, float fontSize) const;
  void BreakLines(const FontAtlas& font, const Params& params);

  std::vector<std::uint32_t> codepoints_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
  engine::Vec2 size_{0.0f};
};

}  // namespace isles
