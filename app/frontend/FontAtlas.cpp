/*
 * Bakes a font file into one distance-field texture with metrics and kerning, then answers lookups
 * from those tables. Load reads the file, computes glyph fields in parallel, packs them on the
 * calling thread and fills the kerning table last. Find and Kerning only read, so they must not
 * overlap with a Load. Load returns false before changing any member, so a failure leaves earlier
 * contents in place.
 */
#include "app/frontend/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace isles {
namespace {

constexpr std::uint32_t kExtraCodepoints[] = {0x2022, 0x2026, 0x20AC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                              0x201D, 0x2713, 0x2605, 0x2190, 0x2191, 0x2192, 0x2193};
constexpr int kFirstAscii = 32, kAsciiCount = 95;

}  // namespace

std::string FontAtlas::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool FontAtlas::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Warning("font", "cannot read the font file '" + path + "'");
    return false;
  }
  // stb keeps pointers into this buffer instead of copying it, so it has to outlive each use of
  // `font`.
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo font;
  if (data.empty() || !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    engine::Log::Warning("font", "'" + path + "' is not a TrueType font");
    return false;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, kBakePixels);
  // Converts font units to em: with 2048 units per em the scale is 44 / 2048, and this becomes 1 /
  // 2048.
  const float emPerUnit = scale / kBakePixels;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  ascent_ = ascent * emPerUnit;
  // stb reports the descent as negative below the baseline; the sign is turned to keep the stored
  // value positive.
  descent_ = -descent * emPerUnit;
  lineGap_ = gap * emPerUnit;

  // The glyphs' distance fields are what takes the time (tens of milliseconds on the first frame): they are
  // made on a few threads at once, then packed in a fixed order, so the atlas is the same whatever the timing.
  struct Job {
    std::uint32_t codepoint = 0;
    Glyph* glyph = nullptr;
    unsigned char* sdf = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  std::vector<Job> jobs;
  jobs.reserve(256 + std::size(kExtraCodepoints));
  for (std::uint32_t c = 0; c < 256; ++c) {
    ascii_[c] = Glyph{};
    // Skips the control codes 0 to 31 and 127 to 159, for which Find returns '?'.
    if ((c >= 32 && c < 127) || c >= 160) jobs.push_back({c, &ascii_[c]});
  }
  extra_.clear();
  for (std::uint32_t c : kExtraCodepoints) {
    // Symbols the font lacks get no entry, so Find falls back to '?'. Pointers to the map's values
    // survive later insertions, which lets the jobs hold them.
    if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) != 0) jobs.push_back({c, &extra_[c]});
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic counter hands each index to one thread, so jobs are written without a lock; the
    // vector must not grow meanwhile.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      // The value is 128 on the outline and drops by 128 / 6, about 21.3, per pixel, reaching 0 at
      // the end of the 6-pixel padding.
      job.sdf = stbtt_GetCodepointSDF(&font, scale, static_cast<int>(job.codepoint), kPadding, 128,
                                      128.0f / kPadding, &job.w, &job.h, &job.xoff, &job.yoff);
    }
  };
  {
    // An unknown core count is reported as 0 and gives no helpers, leaving the work to this
    // thread; eight cores give seven helpers. The block's end joins them, so all fields exist
    // before packing starts.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
  }

  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  int penX = 1, penY = 1, rowHeight = 0;
  bool full = false;
  for (Job& job : jobs) {
    Glyph& glyph = *job.glyph;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(job.codepoint), &advance, &bearing);
    glyph.advance = advance * emPerUnit;
    if (job.sdf == nullptr) continue;  // a blank (space): advance only
    const int w = job.w, h = job.h;
    // Glyphs fill rows from left to right with a free pixel between them, so filtering does not
    // pick up a neighbour. At penX 1000 a glyph 30 wide would need 1031 of 1024 pixels and starts
    // a new row.
    if (penX + w + 1 > kAtlasSize) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    // A glyph that does not fit keeps its advance but has zero size, so text leaves a gap there.
    // Later, smaller glyphs are still tried.
    if (penY + h + 1 > kAtlasSize) {
      full = true;
      stbtt_FreeSDF(job.sdf, nullptr);
      continue;
    }
    for (int y = 0; y < h; ++y)
      std::copy_n(job.sdf + y * w, w, &pixels_[static_cast<std::size_t>(penY + y) * kAtlasSize + penX]);
    stbtt_FreeSDF(job.sdf, nullptr);
    // stb's offsets are y-down from the baseline to the bitmap's top-left corner.
    glyph.offset = engine::Vec2(job.xoff / kBakePixels, -(job.yoff + h) / kBakePixels);
    glyph.size = engine::Vec2(w / kBakePixels, h / kBakePixels);
    // Rows are stored top first while v points up, hence the flip: penY 1 and height 50 give v
    // from 1 - 51/1024 to 1 - 1/1024.
    glyph.uvMin = engine::Vec2(float(penX) / kAtlasSize, 1.0f - float(penY + h) / kAtlasSize);
    glyph.uvMax = engine::Vec2(float(penX + w) / kAtlasSize, 1.0f - float(penY) / kAtlasSize);
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  if (full) engine::Log::Warning("font", "the glyph atlas is full; some glyphs are missing");

  kerning_.assign(kAsciiCount * kAsciiCount, 0.0f);
  for (int a = 0; a < kAsciiCount; ++a) {
    for (int b = 0; b < kAsciiCount; ++b) {
      // The left glyph selects the row: 'A' (65) before 'V' (86) is at 33 * 95 + 54 = 3189.
      kerning_[a * kAsciiCount + b] =
          stbtt_GetCodepointKernAdvance(&font, a + kFirstAscii, b + kFirstAscii) * emPerUnit;
    }
  }
  loaded_ = true;
  return true;
}

const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint) const {
  if (codepoint < 256) {
    const bool baked = (codepoint >= 32 && codepoint < 127) || codepoint >= 160;
    return baked ? ascii_[codepoint] : ascii_['?'];
  }
  const auto it = extra_.find(codepoint);
  return it != extra_.end() ? it->second : ascii_['?'];
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
  if (kerning_.empty() || left < kFirstAscii || right < kFirstAscii || left >= kFirstAscii + kAsciiCount ||
      right >= kFirstAscii + kAsciiCount)
    return 0.0f;
  return kerning_[(left - kFirstAscii) * kAsciiCount + (right - kFirstAscii)];
}

}  // namespace isles
