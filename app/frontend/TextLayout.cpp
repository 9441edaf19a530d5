/*
 * Turns text into positioned glyph quads in three steps: Decode fills the code points, BreakLines
 * cuts them into index ranges with widths, and Build aligns each range and walks a pen along it.
 * Breaking and placing both step by Advance, so a line's measured width matches where its glyphs
 * land.
 */
#include "app/frontend/TextLayout.h"

#include <algorithm>

#include "app/frontend/FontAtlas.h"

namespace isles {

void TextLayout::Decode(std::string_view text, std::vector<std::uint32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The shifted mask keeps the lead byte's payload: for C3 A9 it leaves 3, and (3 << 6) | 0x29
    // is U+00E9.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : 0xfffd);
    // A bad sequence skips only its lead byte, so E2 41 42 gives U+FFFD and then A and B.
    i += ok ? extra + 1 : 1;
  }
}

float TextLayout::Advance(const FontAtlas& font, std::size_t index, float fontSize) const {
  float advance = font.Find(codepoints_[index]).advance;
  if (index + 1 < codepoints_.size()) advance += font.Kerning(codepoints_[index], codepoints_[index + 1]);
  return advance * fontSize;
}

float TextLayout::MeasureLine(const FontAtlas& font, std::string_view text, float fontSize) {
  thread_local TextLayout scratch;
  Decode(text, scratch.codepoints_);
  float width = 0.0f;
  for (std::size_t i = 0; i < scratch.codepoints_.size(); ++i) width += scratch.Advance(font, i, fontSize);
  return width;
}

void TextLayout::BreakLines(const FontAtlas& font, const Params& params) {
  const bool wrap = params.wordWrap && params.box.x > 0.0f;
  const std::size_t n = codepoints_.size();
  std::size_t begin = 0;
  // The bound includes n so that empty text still gives one line and a final newline adds an empty
  // one.
  while (begin <= n) {
    std::size_t end = begin;
    while (end < n && codepoints_[end] != '\n') ++end;
    // One paragraph [begin, end): greedy lines.
    std::size_t lineBegin = begin;
    while (true) {
      float width = 0.0f, widthAtBreak = 0.0f;
      std::size_t breakAt = std::string_view::npos, i = lineBegin;
      // With glyphs 10 wide and a box of 50, "ab cd ef" overflows at the e; the last space was met
      // at width 50, so the line is "ab cd" and the next starts at the e. Spaces never overflow,
      // and requiring i > lineBegin puts at least one glyph on each line, without which a very
      // narrow box would loop forever.
      for (; i < end; ++i) {
        const float advance = Advance(font, i, params.fontSize);
        if (codepoints_[i] == ' ') {
          breakAt = i;
          widthAtBreak = width;
        } else if (wrap && width + advance > params.box.x && i > lineBegin) {
          break;
        }
        width += advance;
      }
      if (i >= end) {
        std::size_t last = end;
        while (last > lineBegin && codepoints_[last - 1] == ' ') {
          --last;
          width -= Advance(font, last, params.fontSize);
        }
        lines_.push_back({lineBegin, last, std::max(0.0f, width), {}});
        break;
      }
      if (breakAt != std::string_view::npos && breakAt > lineBegin) {
        std::size_t last = breakAt;
        float w = widthAtBreak;
        while (last > lineBegin && codepoints_[last - 1] == ' ') {
          --last;
          w -= Advance(font, last, params.fontSize);
        }
        lines_.push_back({lineBegin, last, std::max(0.0f, w), {}});
        lineBegin = breakAt;
        while (lineBegin < end && codepoints_[lineBegin] == ' ') ++lineBegin;
      } else {
        lines_.push_back({lineBegin, i, width, {}});  // no space to break at: break the word
        lineBegin = i;
      }
      if (lineBegin >= end) break;
    }
    begin = end + 1;
  }
}

void TextLayout::Build(const FontAtlas& font, const Params& params) {
  Decode(params.text, codepoints_);
  lines_.clear();
  quads_.clear();
  BreakLines(font, params);

  const float fs = params.fontSize;
  const float lineHeight = font.LineHeight() * fs;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  const float hf = engine::HorizontalFraction(params.alignment);
  const float vf = engine::VerticalFraction(params.alignment);
  // The fraction shares out the spare height: a box of 100, a block of 40 and 0.5 put the top at
  // 70.
  const float blockTop = params.box.y - (params.box.y - blockHeight) * vf;
  size_ = engine::Vec2(0.0f, blockHeight);
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    Line& line = lines_[l];
    size_.x = std::max(size_.x, line.width);
    line.origin = engine::Vec2((params.box.x - line.width) * hf, blockTop - font.Ascent() * fs - lineHeight * l);
    engine::Vec2 pen = line.origin;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph& glyph = font.Find(codepoints_[i]);
      // Glyphs without ink, such as a space, give no quad but still move the pen.
      if (glyph.size.x > 0.0f) {
        const engine::Vec2 min = pen + glyph.offset * fs;
        quads_.push_back({min, min + glyph.size * fs, glyph.uvMin, glyph.uvMax});
      }
      pen.x += Advance(font, i, fs);
    }
  }
}

}  // namespace isles
