/*
 * Paints small tiling textures by evaluating a colour formula at each pixel. Paint maps the name
 * to a kind through the keyword table, then asks Kind for the colour at (u, v) in 0..1, and Kind
 * hands the more involved patterns to their own functions. These build on periodic noise and
 * soft-edged distances. Nothing is random or stored, so a name gives the same picture each time. A
 * new pattern must repeat with period 1 in u and v, or the tiles will show joins.
 */
#include "app/frontend/MaterialTextures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace isles {
namespace {

using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

// Value noise on a periodic lattice, so that the texture wraps.
float Hash(int x, int y, int period) {
  // The second modulo handles negatives: with period 4, -1 becomes 3, so a cell left of the edge
  // matches the last one.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
// Blends the hashes at the four lattice corners around the point. `period` is the number of cells
// across the texture, and a whole number makes u = 1 land on the same values as u = 0.
float Noise(float u, float v, int period) {
  const float x = u * period, y = v * period;
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  // Smoothstep flattens the blend at the lattice lines, which would otherwise show as creases.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(xi, yi, period), b = Hash(xi + 1, yi, period);
  const float c = Hash(xi, yi + 1, period), d = Hash(xi + 1, yi + 1, period);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}
// The weights add up to 1, so the result stays in 0..1.
float Fractal(float u, float v) { return 0.5f * Noise(u, v, 4) + 0.3f * Noise(u, v, 8) + 0.2f * Noise(u, v, 16); }
// Distance to a rectangle with centre (cu, cv) and half sizes (hu, hv): negative inside, 0 on its
// border, positive outside.
float Box(float u, float v, float cu, float cv, float hu, float hv) {
  return std::max(std::fabs(u - cu) - hu, std::fabs(v - cv) - hv);
}
// Turns a signed distance into coverage: 1 well inside, 0.5 on the border and 0 outside, fading
// over `width`.
float Smooth(float d, float width) { return std::clamp(0.5f - d / width, 0.0f, 1.0f); }

Vec3 Money(float u, float v) {
  const Vec3 paper(0.36f, 0.68f, 0.36f), light(0.62f, 0.86f, 0.56f), dark(0.2f, 0.45f, 0.22f);
  Vec3 c = paper;
  // The absolute distance is small on both sides of the border, so this draws a frame line
  // reaching 0.012 to either side of it.
  c = glm::mix(c, dark, Smooth(std::fabs(Box(u, v, 0.5f, 0.5f, 0.42f, 0.40f)) - 0.012f, 0.01f));
  const float r = std::hypot((u - 0.5f) * 1.3f, v - 0.5f);
  c = glm::mix(c, light, Smooth(r - 0.2f, 0.02f));
  c = glm::mix(c, dark, Smooth(std::fabs(r - 0.2f) - 0.012f, 0.01f));
  // Darker where one note meets the next, so a tiled pile shows its notes.
  const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
  // Brightness climbs from 0.8 at the edge to full at 0.025 inside, since 0.025 * 40 = 1.
  return c * (0.8f + 0.2f * std::clamp(edge * 40.0f, 0.0f, 1.0f));
}

Vec3 Wood(float u, float v) {
  // Eight whole bands over v, bent by periodic noise, so the grain meets itself at the edges.
  const float grain = std::sin((v * 8.0f + Fractal(u, v) * 3.0f) * 2.0f * kPi) * 0.5f + 0.5f;
  return glm::mix(Vec3(0.78f, 0.58f, 0.36f), Vec3(0.62f, 0.42f, 0.24f), grain * 0.6f + 0.2f * Noise(u, v, 32));
}

Vec3 Stone(float u, float v) {
  // Cobbles: distance to the nearest of a periodic set of jittered centres.
  float best = 10.0f, second = 10.0f;
  const int cells = 4;
  // Runs one cell beyond the texture on each side, so a centre across the edge counts too. Hash
  // wraps, giving cell -1 the same jitter as cell 3.
  for (int j = -1; j <= cells; ++j) {
    for (int i = -1; i <= cells; ++i) {
      const float cu = (i + 0.2f + 0.6f * Hash(i, j, cells)) / cells,
                  cv = (j + 0.2f + 0.6f * Hash(j + 7, i + 3, cells)) / cells;
      const float d = std::hypot(u - cu, v - cv);
      if (d < best) {
        second = best;
        best = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  const float seam = Smooth(0.02f - (second - best), 0.02f);
  const float shade = 0.85f + 0.15f * Noise(u, v, 16);
  return glm::mix(Vec3(0.72f, 0.72f, 0.74f) * shade, Vec3(0.45f, 0.45f, 0.48f), seam);
}

Vec3 Brick(float u, float v) {
  // Four rows of two bricks, every other row shifted by half a brick; mortar centred on the joints so that
  // the picture wraps.
  const float rows = 4.0f;
  const float row = std::floor(v * rows);
  const float shifted = u * 2.0f + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
  const float fu = shifted - std::floor(shifted), fv = v * rows - row;
  // Brings both distances back to texture units, a brick being 1/2 wide and 1/4 high, so that
  // upright and level joints come out equally thick.
  const float joint = std::min(fu, 1.0f - fu) * 0.5f, bed = std::min(fv, 1.0f - fv) / rows;
  const float mortar = std::max(Smooth(joint - 0.012f, 0.008f), Smooth(bed - 0.012f, 0.008f));
  // In a shifted row the last half brick has index 2, which wraps to 0 and takes the shade of its
  // other half at the left edge.
  const int brick = static_cast<int>(std::floor(shifted)) % 2;
  const Vec3 colour = Vec3(0.78f, 0.36f, 0.24f) * (0.88f + 0.12f * Hash(brick, static_cast<int>(row), 4));
  return glm::mix(colour, Vec3(0.88f, 0.84f, 0.78f), mortar);
}

Vec3 Kind(std::string_view kind, float u, float v) {
  const float n = Fractal(u, v);
  if (kind == "money") return Money(u, v);
  if (kind == "grass") return glm::mix(Vec3(0.45f, 0.72f, 0.3f), Vec3(0.56f, 0.82f, 0.36f), n);
  if (kind == "sand") return glm::mix(Vec3(0.93f, 0.84f, 0.62f), Vec3(0.98f, 0.9f, 0.7f), n);
  if (kind == "water") {
    // Three whole waves across u, swayed by one whole wave along v, so both directions wrap.
    const float w = std::sin((u + 0.3f * std::sin(v * 2.0f * kPi)) * 6.0f * kPi) * 0.5f + 0.5f;
    return glm::mix(Vec3(0.2f, 0.55f, 0.8f), Vec3(0.35f, 0.7f, 0.9f), w * 0.5f + n * 0.3f);
  }
  if (kind == "wood") return Wood(u, v);
  if (kind == "stone") return Stone(u, v);
  if (kind == "brick") return Brick(u, v);
  if (kind == "road") return Vec3(0.5f, 0.5f, 0.52f) * (0.85f + 0.15f * Noise(u, v, 32));
  if (kind == "checker") return ((int(u * 8) + int(v * 8)) % 2 == 0) ? Vec3(0.95f) : Vec3(0.7f);
  return Vec3(0.94f + 0.06f * n);
}

// Order matters: the first row whose keyword occurs anywhere in the name wins, wherever it stands
// there. "RockWall" is stone because "rock" comes before "wall" here.
constexpr std::pair<const char*, const char*> kKeywords[] = {
    {"money", "money"}, {"note", "money"},   {"cash", "money"},   {"bill", "money"},      {"grass", "grass"},
    {"lawn", "grass"},  {"ground", "grass"}, {"sand", "sand"},    {"beach", "sand"},      {"water", "water"},
    {"sea", "water"},   {"wood", "wood"},    {"plank", "wood"},   {"log", "wood"},        {"bark", "wood"},
    {"stone", "stone"}, {"rock", "stone"},   {"cobble", "stone"}, {"brick", "brick"},     {"wall", "brick"},
    {"road", "road"},   {"path", "road"},    {"asphalt", "road"}, {"checker", "checker"}, {"grid", "checker"},
};

}  // namespace

// The returned view points at a string literal, so it outlives the lower-cased copy.
std::string_view MaterialTextures::KindForName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& [keyword, kind] : kKeywords) {
    if (lower.find(keyword) != std::string::npos) return kind;
  }
  return "plain";
}

TexturePixels MaterialTextures::Paint(std::string_view name) {
  const std::string_view kind = KindForName(name);
  // Filling with 255 also sets the alpha, which the loop below leaves alone.
  TexturePixels out{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * 4, 255)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres and flips v, because rows are stored from the top: row 0 has v of
      // about 0.996.
      const float u = (x + 0.5f) / kSize, v = 1.0f - (y + 0.5f) / kSize;
      const Vec3 c = glm::clamp(Kind(kind, u, v), Vec3(0.0f), Vec3(1.0f));
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  }
  return out;
}

}  // namespace isles
