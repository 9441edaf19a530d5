/*
 * Paints small icons and frames as signed-distance shapes, packs them into one RGBA image and
 * finds them by name. The constructor walks the painter table: each entry draws into a fresh Cell,
 * whose pixels are copied into the next grid square while a Sprite record keeps its name and
 * texture rectangle. The table's order therefore fixes the sprite ids, which are plain indices.
 * Resolve maps a name to an id by exact match, then lower case, then keywords, and Find adds a
 * memory and a warning. Shapes use cell coordinates from -1 to 1 with y up.
 */
#include "app/frontend/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace isles {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr float kPi = 3.14159265358979f;
constexpr float kPixel = 2.0f / SpriteAtlas::kCell;  // one pixel in cell coordinates (-1..1)

// Turns a signed distance (negative inside) into coverage with a ramp 1.2 pixels wide: 0.5 on the
// outline, 1 from 0.6 pixel inside, 0 from 0.6 pixel outside. Shapes must therefore return nearly
// true distances close to their edge, or the edge blurs or turns jagged.
float Cover(float distance) { return std::clamp(0.5f - distance / (1.2f * kPixel), 0.0f, 1.0f); }
float Circle(Vec2 p, float r) { return glm::length(p) - r; }
// `half` is the full half-size with the rounded corners included, so r must not exceed its smaller
// side. With half {0.95, 0.55} and r 0.08, the point (0.95, 0) gives q = (0.08, -0.47) and 0.08 -
// 0.08 = 0, right on the edge.
float RoundBox(Vec2 p, Vec2 half, float r) {
  const Vec2 q = glm::abs(p) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A thick line with round caps: h is the place of the nearest point on the way from a to b, held
// to 0..1 so that the line stops there. The two ends must differ, since equal ones divide zero by
// zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// A star of `points` tips, outer radius `r`, notches at `r * inner` (an approximate distance).
float Star(Vec2 p, int points, float r, float inner) {
  const float sector = 2.0f * kPi / points;
  // Measured from straight up (x and y are swapped in atan2) and folded so that one sector serves
  // for each tip. With 5 points a sector is 72 degrees: 100 becomes 136 mod 72 - 36 = 28, so t is
  // 28 / 36 = 0.78, near a notch.
  const float a = std::fmod(std::fabs(std::atan2(p.x, p.y)) + sector * 0.5f, sector) - sector * 0.5f;
  const float t = std::fabs(a) / (sector * 0.5f);  // 0 at a tip, 1 at a notch
  // Interpolating the inverse radius bends the outline into nearly straight edges between tip and notch.
  const float outline = 1.0f / ((1.0f - t) / r + t / (r * inner));
  // The gap along the radius is longer than the shortest way to a slanted edge, hence the
  // reduction.
  return (glm::length(p) - outline) * 0.8f;
}
float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }

// One sprite's canvas in floating-point colour with straight (not premultiplied) alpha. Each paint
// call lies over the ones before it, so a painter works from back to front.
class Cell {
 public:
  // Clear pixels are white rather than black: texture filtering mixes their colour into a shape's
  // edge, and black would leave a dark fringe on light icons.
  Cell() : px_(SpriteAtlas::kCell * SpriteAtlas::kCell, Vec4(1.0f, 1.0f, 1.0f, 0.0f)) {}

  // Paints `color` wherever the shape's distance is negative, over what is there.
  void Fill(const std::function<float(Vec2)>& shape, Vec4 color) {
    ForEach([&](Vec2 p, Vec4& dst) { Over(dst, color, Cover(shape(p))); });
  }
  // Paints a colour that varies over the cell.
  void Shade(const std::function<float(Vec2)>& shape, const std::function<Vec4(Vec2)>& color) {
    ForEach([&](Vec2 p, Vec4& dst) { Over(dst, color(p), Cover(shape(p))); });
  }
  // Takes an opacity instead of a distance, for glows and smoke that fade over a long way; values
  // outside 0..1 are clamped.
  void Soft(const std::function<float(Vec2)>& alpha, Vec4 color) {
    ForEach([&](Vec2 p, Vec4& dst) { Over(dst, color, std::clamp(alpha(p), 0.0f, 1.0f)); });
  }
  const std::vector<Vec4>& Pixels() const { return px_; }

 private:
  template <class F>
  void ForEach(F&& f) {
    const int n = SpriteAtlas::kCell;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Samples the pixel's centre. Row 0 is the top of the picture, so y is flipped: it runs
        // from just under 1 down to just above -1.
        const Vec2 p((x + 0.5f) / n * 2.0f - 1.0f, 1.0f - (y + 0.5f) / n * 2.0f);
        f(p, px_[static_cast<std::size_t>(y * n + x)]);
      }
    }
  }
  static void Over(Vec4& dst, Vec4 src, float coverage) {
    const float a = src.a * coverage;
    // Also keeps outA above zero, so the division below never meets two clear layers.
    if (a <= 0.0f) return;
    const float outA = a + dst.a * (1.0f - a);
    // Colours are weighted by their alpha, so a clear destination adds none of its white: half
    // coverage over it keeps the pure source colour at alpha 0.5, while over an opaque pixel it
    // gives the average at alpha 1.
    const engine::Vec3 rgb = (engine::Vec3(src) * a + engine::Vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = Vec4(rgb, outA);
  }
  std::vector<Vec4> px_;
};

Vec4 Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

// One table row. `border` is passed on to the Sprite untouched, and `paint` is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct Painter {
  const char* name;
  float border;
  void (*paint)(Cell&);
};

void PaintToggle(Cell& c, bool on) {
  const auto pill = [](Vec2 p) { return RoundBox(p, {0.92f, 0.5f}, 0.5f); };
  c.Fill(pill, on ? Rgb(0.30f, 0.78f, 0.35f) : Rgb(0.62f, 0.64f, 0.68f));
  // The knob sits at the centre of the pill's round end, 0.92 - 0.5 = 0.42, and its radius of 0.4
  // leaves a rim of 0.1.
  const float x = on ? 0.42f : -0.42f;
  c.Fill([x](Vec2 p) { return Circle(p - Vec2(x, 0.0f), 0.4f); }, Rgb(1, 1, 1));
}

void PaintSpeaker(Cell& c, bool on) {
  const auto body = [](Vec2 p) {
    const float box = RoundBox(p - Vec2(-0.45f, 0.0f), {0.2f, 0.22f}, 0.04f);
    // The horn: a trapezoid widening to the right.
    const float t = std::clamp((p.x + 0.3f) / 0.45f, 0.0f, 1.0f);
    // Half the height grows from 0.22 at x = -0.3 to 0.6 at x = 0.15; the outer max cuts the horn
    // off at those two sides. It starts left of the box's right edge at -0.25, so they join
    // without a gap.
    const float horn = std::max(std::fabs(p.y) - (0.22f + 0.38f * t), std::max(-0.3f - p.x, p.x - 0.15f));
    return Union(box, horn);
  };
  c.Fill(body, Rgb(1, 1, 1));
  if (on) {
    for (float r : {0.45f, 0.68f}) {
      c.Fill(
          [r](Vec2 p) {
            const float arc = std::fabs(Circle(p - Vec2(0.05f, 0.0f), r)) - 0.06f;
            // Keeps only the part of the ring inside a wedge opening to the right. Left of x =
            // 0.05 the bound is negative, so nothing is left there.
            return std::max(arc, std::fabs(p.y) - 0.7f * (p.x - 0.05f));
          },
          Rgb(1, 1, 1));
    }
  } else {
    c.Fill(
        [](Vec2 p) {
          return Union(Segment(p, {0.35f, -0.3f}, {0.85f, 0.3f}, 0.07f),
                       Segment(p, {0.35f, 0.3f}, {0.85f, -0.3f}, 0.07f));
        },
        Rgb(1, 1, 1));
  }
}

void PaintPhone(Cell& c, bool on) {
  c.Fill(
      [](Vec2 p) {
        // The screen is cut out and stays transparent. Raising it by 0.03 leaves a chin of 0.18
        // below against 0.12 above.
        return Subtract(RoundBox(p, {0.3f, 0.55f}, 0.1f), RoundBox(p - Vec2(0, 0.03f), {0.22f, 0.4f}, 0.03f));
      },
      Rgb(1, 1, 1));
  if (on) {
    for (float side : {-1.0f, 1.0f}) {
      c.Fill(
          [side](Vec2 p) {
            return Union(Segment(p, {side * 0.5f, -0.25f}, {side * 0.5f, 0.25f}, 0.05f),
                         Segment(p, {side * 0.72f, -0.15f}, {side * 0.72f, 0.15f}, 0.05f));
          },
          Rgb(1, 1, 1));
    }
  } else {
    c.Fill([](Vec2 p) { return Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.07f); }, Rgb(1, 1, 1));
  }
}

// Position in this table is the sprite id. Names should be unique, since lookup takes the first
// match, and each target in the keyword table must be a name here, or Resolve returns -1.
// "missing" must exist, or the constructor's assertion fails.
const Painter kPainters[] = {
    {"white", 0.0f, [](Cell& c) { c.Fill([](Vec2) { return -1.0f; }, Rgb(1, 1, 1)); }},
    {"circle", 0.0f, [](Cell& c) { c.Fill([](Vec2 p) { return Circle(p, 0.97f); }, Rgb(1, 1, 1)); }},
    {"soft", 0.0f,
     [](Cell& c) {
       c.Soft(
           [](Vec2 p) {
             // The limit matters in the corners, where the length reaches about 1.41: without it
             // the formula rises again, to about 0.66.
             const float r = std::min(1.0f, glm::length(p));
             // A smooth fall with level ends: 1 at the centre, 0.25 * 2 = 0.5 halfway, 0 at the
             // rim.
             return (1.0f - r) * (1.0f - r) * (1.0f + 2.0f * r);
           },
           Rgb(1, 1, 1));
     }},
    {"ring", 0.0f,
     [](Cell& c) { c.Fill([](Vec2 p) { return std::fabs(Circle(p, 0.84f)) - 0.13f; }, Rgb(1, 1, 1)); }},
    {"ring_thin", 0.0f,
     [](Cell& c) { c.Fill([](Vec2 p) { return std::fabs(Circle(p, 0.9f)) - 0.06f; }, Rgb(1, 1, 1)); }},
    {"star", 0.0f,
     [](Cell& c) {
       // Moved down by 0.06 because a five-pointed star reaches less far below its centre than
       // above: 0.98 * cos 36 = 0.79 against 0.98. The smaller star on top leaves the first as a
       // rim.
       c.Fill([](Vec2 p) { return Star(p + Vec2(0, 0.06f), 5, 0.98f, 0.45f); }, Rgb(1.0f, 0.82f, 0.2f));
       c.Fill([](Vec2 p) { return Star(p + Vec2(0, 0.06f), 5, 0.7f, 0.45f); }, Rgb(1.0f, 0.9f, 0.45f));
     }},
    {"star_empty", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return Star(p + Vec2(0, 0.06f), 5, 0.98f, 0.45f); }, Rgb(0.55f, 0.5f, 0.45f));
       c.Fill([](Vec2 p) { return Star(p + Vec2(0, 0.06f), 5, 0.7f, 0.45f); }, Rgb(0.75f, 0.72f, 0.68f));
     }},
    {"sparkle", 0.0f,
     [](Cell& c) {
       c.Soft(
           [](Vec2 p) {
             const float r = glm::length(p);
             return 0.6f * std::max(0.0f, 1.0f - r * 2.0f);
           },
           Rgb(1, 1, 1));
       c.Fill([](Vec2 p) { return Star(p, 4, 0.95f, 0.18f); }, Rgb(1, 1, 1));
     }},
    {"rounded", 0.3f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.97f, 0.97f}, 0.5f); }, Rgb(1, 1, 1));
     }},
    {"panel", 0.3f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.97f, 0.97f}, 0.45f); }, Rgb(0.82f, 0.84f, 0.88f));
       // Sits 0.02 higher and is less tall, so the grey rim is 0.11 thick below and 0.07
       // elsewhere.
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, 0.02f), {0.9f, 0.88f}, 0.38f); }, Rgb(1, 1, 1));
     }},
    {"button", 0.32f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.97f, 0.97f}, 0.45f); }, Rgb(0.7f, 0.7f, 0.74f));
       c.Shade(
           [](Vec2 p) {
             // The face shares its top and side edges with the grey shape but ends at -0.77
             // instead of -0.97, which leaves a lip 0.2 high as the button's thickness.
             return RoundBox(p - Vec2(0, 0.1f), {0.97f, 0.87f}, 0.42f);
           },
           [](Vec2 p) {
             const float k = 0.93f + 0.07f * p.y;
             return Rgb(k, k, k);
           });
     }},
    {"shadow", 0.0f,
     [](Cell& c) {
       c.Soft(
           [](Vec2 p) {
             const float r = std::min(1.0f, glm::length(p));
             return 0.8f * (1.0f - r * r);
           },
           Rgb(0, 0, 0));
     }},
    {"smoke", 0.0f,
     [](Cell& c) {
       const Vec2 puffs[] = {{-0.35f, -0.1f}, {0.3f, -0.15f}, {0.0f, 0.25f}, {-0.05f, -0.35f}};
       for (Vec2 o : puffs)
         c.Soft(
             [o](Vec2 p) {
               const float r = std::min(1.0f, glm::length(p - o) / 0.6f);
               // Overlapping puffs build up through the alpha blend rather than add: two layers at
               // 0.55 give 1 - 0.45 * 0.45 = 0.80.
               return 0.55f * (1.0f - r * r);
             },
             Rgb(1, 1, 1));
     }},
    {"leaf", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             return std::max(Circle(p - Vec2(0.45f, -0.45f), 1.05f), Circle(p + Vec2(0.45f, -0.45f), 1.05f));
           },
           Rgb(0.35f, 0.72f, 0.25f));
       c.Fill([](Vec2 p) { return Segment(p, {-0.55f, -0.55f}, {0.5f, 0.5f}, 0.035f); }, Rgb(0.25f, 0.52f, 0.18f));
     }},
    {"coin", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return Circle(p, 0.96f); }, Rgb(0.85f, 0.6f, 0.1f));
       c.Fill([](Vec2 p) { return Circle(p, 0.8f); }, Rgb(1.0f, 0.8f, 0.2f));
       c.Fill([](Vec2 p) { return std::fabs(Circle(p, 0.6f)) - 0.04f; }, Rgb(0.9f, 0.65f, 0.12f));
       c.Fill([](Vec2 p) { return Star(p, 5, 0.42f, 0.45f); }, Rgb(1.0f, 0.93f, 0.55f));
     }},
    {"note", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.95f, 0.55f}, 0.08f); }, Rgb(0.27f, 0.62f, 0.3f));
       c.Fill([](Vec2 p) { return std::fabs(RoundBox(p, {0.8f, 0.4f}, 0.05f)) - 0.025f; }, Rgb(0.6f, 0.85f, 0.55f));
       c.Fill([](Vec2 p) { return Circle(p, 0.27f); }, Rgb(0.55f, 0.82f, 0.5f));
     }},
    {"log", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(-0.1f, 0), {0.8f, 0.42f}, 0.2f); }, Rgb(0.55f, 0.34f, 0.18f));
       // Stretching x by 1.6 before measuring squeezes the circle into an ellipse with half sizes
       // 0.26 and 0.42, a round log end seen at a slant.
       c.Fill([](Vec2 p) { return Circle((p - Vec2(0.55f, 0)) * Vec2(1.6f, 1.0f), 0.42f); },
              Rgb(0.86f, 0.66f, 0.4f));
       c.Fill([](Vec2 p) { return std::fabs(Circle((p - Vec2(0.55f, 0)) * Vec2(1.6f, 1.0f), 0.22f)) - 0.03f; },
              Rgb(0.62f, 0.42f, 0.22f));
     }},
    {"plank", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.95f, 0.32f}, 0.05f); }, Rgb(0.88f, 0.68f, 0.42f));
       for (float y : {-0.12f, 0.1f})
         c.Fill([y](Vec2 p) { return Segment(p, {-0.8f, y}, {0.75f, y + 0.02f}, 0.018f); }, Rgb(0.7f, 0.5f, 0.28f));
     }},
    {"stone", 0.0f,
     [](Cell& c) {
       const auto rock = [](Vec2 p) {
         const float a = std::atan2(p.y, p.x);
         // Whole multiples of the angle make the bumps meet where atan2 jumps from pi to -pi; a
         // factor such as 2.5 would leave a step in the outline there.
         return glm::length(p) - (0.78f + 0.08f * std::sin(a * 3.0f + 0.5f) + 0.05f * std::sin(a * 5.0f));
       };
       c.Fill(rock, Rgb(0.5f, 0.52f, 0.56f));
       c.Fill([](Vec2 p) { return Circle(p - Vec2(-0.2f, 0.25f), 0.35f); }, Rgb(0.62f, 0.64f, 0.68f));
     }},
    {"brick", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return RoundBox(p, {0.95f, 0.5f}, 0.06f); }, Rgb(0.8f, 0.36f, 0.24f));
       c.Fill([](Vec2 p) { return Segment(p, {-0.9f, 0.0f}, {0.9f, 0.0f}, 0.03f); }, Rgb(0.92f, 0.82f, 0.72f));
       c.Fill(
           [](Vec2 p) {
             return Union(Segment(p, {0.0f, 0.0f}, {0.0f, 0.5f}, 0.03f),
                          Union(Segment(p, {-0.5f, 0.0f}, {-0.5f, -0.5f}, 0.03f),
                                Segment(p, {0.5f, 0.0f}, {0.5f, -0.5f}, 0.03f)));
           },
           Rgb(0.92f, 0.82f, 0.72f));
     }},
    {"ticket", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             return Subtract(Subtract(RoundBox(p, {0.95f, 0.55f}, 0.08f), Circle(p - Vec2(-0.95f, 0), 0.2f)),
                             Circle(p - Vec2(0.95f, 0), 0.2f));
           },
           Rgb(1.0f, 0.78f, 0.25f));
       c.Fill([](Vec2 p) { return Star(p, 5, 0.35f, 0.45f); }, Rgb(1.0f, 0.95f, 0.7f));
     }},
    {"gear", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             const float a = std::atan2(p.y, p.x);
             // Eight teeth: the cosine is tripled and clamped, which flattens tops and gaps and
             // steepens the flanks. The radius runs between 0.72 - 0.16 = 0.56 and 0.88.
             const float teeth =
                 glm::length(p) - (0.72f + 0.16f * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f));
             return Subtract(teeth, Circle(p, 0.3f));
           },
           Rgb(1, 1, 1));
     }},
    {"check", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             return Union(Segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.12f),
                          Segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.12f));
           },
           Rgb(1, 1, 1));
     }},
    {"cross", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f),
                          Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f));
           },
           Rgb(1, 1, 1));
     }},
    {"arrow", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             return Union(Segment(p, {0.0f, -0.7f}, {0.0f, 0.55f}, 0.12f),
                          Union(Segment(p, {0.0f, 0.7f}, {-0.5f, 0.15f}, 0.12f),
                                Segment(p, {0.0f, 0.7f}, {0.5f, 0.15f}, 0.12f)));
           },
           Rgb(1, 1, 1));
     }},
    {"lock", 0.0f,
     [](Cell& c) {
       // The ring is cut off below y = 0.1; the body painted next reaches up to 0.15 and covers
       // the cut.
       c.Fill([](Vec2 p) { return std::max(std::fabs(Circle(p - Vec2(0, 0.2f), 0.38f)) - 0.09f, -(p.y - 0.1f)); },
              Rgb(0.8f, 0.82f, 0.86f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.3f), {0.6f, 0.45f}, 0.1f); }, Rgb(1.0f, 0.78f, 0.25f));
       c.Fill(
           [](Vec2 p) {
             return Union(Circle(p - Vec2(0, -0.22f), 0.12f), Segment(p, {0, -0.25f}, {0, -0.5f}, 0.05f));
           },
           Rgb(0.55f, 0.4f, 0.1f));
     }},
    {"sound", 0.0f, [](Cell& c) { PaintSpeaker(c, true); }},
    {"sound_off", 0.0f, [](Cell& c) { PaintSpeaker(c, false); }},
    {"vibrate", 0.0f, [](Cell& c) { PaintPhone(c, true); }},
    {"vibrate_off", 0.0f, [](Cell& c) { PaintPhone(c, false); }},
    {"toggle_on", 0.0f, [](Cell& c) { PaintToggle(c, true); }},
    {"toggle_off", 0.0f, [](Cell& c) { PaintToggle(c, false); }},
    {"backpack", 0.0f,
     [](Cell& c) {
       // Painted first: the body reaches up to 0.58 and hides the lower half of this loop, leaving
       // a handle.
       c.Fill([](Vec2 p) { return std::fabs(Circle(p - Vec2(0, 0.55f), 0.22f)) - 0.06f; }, Rgb(0.45f, 0.28f, 0.14f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.1f), {0.62f, 0.68f}, 0.3f); }, Rgb(0.78f, 0.5f, 0.24f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.38f), {0.42f, 0.26f}, 0.1f); }, Rgb(0.62f, 0.38f, 0.18f));
       c.Fill([](Vec2 p) { return Segment(p, {-0.42f, 0.12f}, {0.42f, 0.12f}, 0.04f); }, Rgb(0.45f, 0.28f, 0.14f));
     }},
    {"island", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             // Stretching y by 2.6 flattens the box to a half height of 0.19 but also makes
             // distances grow 2.6 times too fast upwards; halving the result brings that to 1.3,
             // so the edge stays soft.
             return RoundBox((p - Vec2(0, -0.52f)) * Vec2(1.0f, 2.6f), {0.92f, 0.5f}, 0.5f) * 0.5f;
           },
           Rgb(0.25f, 0.6f, 0.95f));
       c.Fill([](Vec2 p) { return std::max(Circle(p - Vec2(0, -0.95f), 0.95f), -(p.y + 0.45f)); },
              Rgb(0.95f, 0.85f, 0.55f));
       c.Fill([](Vec2 p) { return Segment(p, {0.05f, -0.1f}, {0.12f, 0.45f}, 0.06f); }, Rgb(0.55f, 0.36f, 0.18f));
       for (float a : {-0.9f, -0.25f, 0.4f, 1.05f})
         c.Fill(
             [a](Vec2 p) {
               // The tips lie on a widened, lowered circle around the trunk's top, so the fronds
               // droop: a = -0.25 ends at about (0.69, 0.25), below the start at 0.45.
               return Segment(p, {0.12f, 0.45f},
                              Vec2(0.12f, 0.45f) + 0.45f * Vec2(std::cos(a) * 1.3f, std::sin(a) - 0.2f), 0.08f);
             },
             Rgb(0.3f, 0.72f, 0.3f));
     }},
    {"segway", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return Segment(p, {0.05f, -0.55f}, {0.25f, 0.7f}, 0.07f); }, Rgb(0.75f, 0.78f, 0.82f));
       c.Fill([](Vec2 p) { return Segment(p, {0.05f, 0.7f}, {0.45f, 0.7f}, 0.07f); }, Rgb(0.3f, 0.32f, 0.36f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.58f), {0.55f, 0.08f}, 0.06f); }, Rgb(0.3f, 0.32f, 0.36f));
       for (float x : {-0.5f, 0.5f}) {
         c.Fill([x](Vec2 p) { return Circle(p - Vec2(x, -0.68f), 0.24f); }, Rgb(0.15f, 0.15f, 0.17f));
         c.Fill([x](Vec2 p) { return Circle(p - Vec2(x, -0.68f), 0.09f); }, Rgb(0.75f, 0.78f, 0.82f));
       }
     }},
    {"robot", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2 p) { return Segment(p, {0, 0.55f}, {0, 0.8f}, 0.04f); }, Rgb(0.4f, 0.42f, 0.46f));
       c.Fill([](Vec2 p) { return Circle(p - Vec2(0, 0.82f), 0.1f); }, Rgb(0.95f, 0.35f, 0.3f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, 0.05f), {0.7f, 0.55f}, 0.18f); }, Rgb(0.62f, 0.66f, 0.72f));
       for (float x : {-0.3f, 0.3f})
         c.Fill([x](Vec2 p) { return Circle(p - Vec2(x, 0.15f), 0.13f); }, Rgb(0.3f, 0.85f, 1.0f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.22f), {0.32f, 0.06f}, 0.04f); }, Rgb(0.3f, 0.32f, 0.36f));
     }},
    // The upgrades' own pictures: what each one makes bigger or faster.
    {"boots", 0.0f,
     [](Cell& c) {
       for (float y : {-0.1f, 0.15f, 0.4f})
         c.Fill([y](Vec2 p) { return Segment(p, {-0.95f, y}, {-0.62f, y}, 0.045f); }, Rgb(0.3f, 0.6f, 0.95f));
       c.Fill(
           [](Vec2 p) {
             return Union(RoundBox(p - Vec2(-0.12f, 0.18f), {0.3f, 0.5f}, 0.1f),
                          RoundBox(p - Vec2(0.12f, -0.36f), {0.56f, 0.22f}, 0.18f));
           },
           Rgb(0.58f, 0.34f, 0.17f));
       c.Fill(
           [](Vec2 p) {
             return RoundBox(p - Vec2(-0.12f, 0.66f), {0.35f, 0.1f}, 0.05f);
           },
           Rgb(0.8f, 0.55f, 0.28f));
       c.Fill(
           [](Vec2 p) {
             return RoundBox(p - Vec2(0.12f, -0.62f), {0.62f, 0.07f}, 0.05f);
           },
           Rgb(0.25f, 0.16f, 0.1f));
       for (float y : {0.1f, 0.3f})
         c.Fill([y](Vec2 p) { return Segment(p, {-0.3f, y}, {0.06f, y}, 0.03f); }, Rgb(0.92f, 0.86f, 0.7f));
     }},
    {"log_pile", 0.0f,
     [](Cell& c) {
       const Vec2 ends[] = {{-0.42f, -0.42f}, {0.42f, -0.42f}, {0.0f, 0.3f}};
       for (Vec2 o : ends) {
         c.Fill([o](Vec2 p) { return Circle(p - o, 0.4f); }, Rgb(0.5f, 0.3f, 0.15f));
         c.Fill([o](Vec2 p) { return Circle(p - o, 0.31f); }, Rgb(0.88f, 0.68f, 0.42f));
         c.Fill([o](Vec2 p) { return std::fabs(Circle(p - o, 0.17f)) - 0.025f; }, Rgb(0.66f, 0.45f, 0.24f));
       }
     }},
    {"saw", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             // Counts 0 to 14 round the circle; the fraction climbs from 0 to 1 and drops, so each
             // tooth rises slowly from 0.66 to 0.92 and falls steeply.
             const float turns = (std::atan2(p.y, p.x) + kPi) / (2.0f * kPi) * 14.0f;
             return glm::length(p) - (0.66f + 0.26f * (turns - std::floor(turns)));
           },
           Rgb(0.72f, 0.75f, 0.8f));
       c.Fill([](Vec2 p) { return Circle(p, 0.48f); }, Rgb(0.86f, 0.88f, 0.92f));
       c.Fill([](Vec2 p) { return std::fabs(Circle(p, 0.3f)) - 0.04f; }, Rgb(0.6f, 0.63f, 0.68f));
       c.Fill([](Vec2 p) { return Circle(p, 0.12f); }, Rgb(0.3f, 0.32f, 0.36f));
     }},
    {"kiln", 0.0f,
     [](Cell& c) {
       c.Fill(
           [](Vec2 p) {
             // Drawn before the body, which covers the chimney's foot: it starts at 0.28 and the
             // body reaches 0.45.
             return RoundBox(p - Vec2(0.38f, 0.58f), {0.13f, 0.3f}, 0.03f);
           },
           Rgb(0.55f, 0.22f, 0.15f));
       c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.15f), {0.75f, 0.6f}, 0.3f); }, Rgb(0.8f, 0.36f, 0.24f));
       c.Fill(
           [](Vec2 p) {
             return Union(Circle(p - Vec2(0, -0.22f), 0.3f), RoundBox(p - Vec2(0, -0.48f), {0.3f, 0.26f}, 0.0f));
           },
           Rgb(0.22f, 0.1f, 0.08f));
       c.Fill(
           [](Vec2 p) {
             return Union(Circle(p - Vec2(0, -0.52f), 0.2f), Segment(p, {0, -0.5f}, {0, -0.14f}, 0.06f));
           },
           Rgb(1.0f, 0.55f, 0.1f));
       c.Fill([](Vec2 p) { return Circle(p - Vec2(0, -0.56f), 0.1f); }, Rgb(1.0f, 0.88f, 0.35f));
     }},
    {"brick_pile", 0.0f,
     [](Cell& c) {
       // Rows are 0.38 apart and bricks 0.62, exactly twice the half sizes below, so the pale
       // boxes touch; the smaller red ones leave joints of 0.08 between them.
       const Vec2 bricks[] = {{-0.62f, -0.5f},  {0.0f, -0.5f},   {0.62f, -0.5f},
                              {-0.31f, -0.12f}, {0.31f, -0.12f}, {0.0f, 0.26f}};
       for (Vec2 o : bricks) {
         c.Fill([o](Vec2 p) { return RoundBox(p - o, {0.31f, 0.19f}, 0.04f); }, Rgb(0.92f, 0.82f, 0.72f));
         c.Fill([o](Vec2 p) { return RoundBox(p - o, {0.27f, 0.15f}, 0.03f); }, Rgb(0.8f, 0.36f, 0.24f));
       }
     }},
    // What a name that matches nothing draws: a checker nobody takes for a real icon.
    {"missing", 0.0f,
     [](Cell& c) {
       c.Fill([](Vec2) { return -1.0f; }, Rgb(1.0f, 0.0f, 1.0f));
       c.Fill([](Vec2 p) { return (p.x < 0.0f) == (p.y < 0.0f) ? -1.0f : 1.0f; }, Rgb(0.1f, 0.1f, 0.1f));
     }},
};

// Keywords tried in order on names that match no sprite exactly.
constexpr std::pair<const char*, const char*> kKeywords[] = {
    {"switch_on", "toggle_on"},
    {"switchon", "toggle_on"},
    {"switch_off", "toggle_off"},
    {"switchoff", "toggle_off"},
    {"toggle_on", "toggle_on"},
    {"toggleon", "toggle_on"},
    {"radioon", "toggle_on"},
    {"radio_on", "toggle_on"},
    {"toggle_off", "toggle_off"},
    {"toggleoff", "toggle_off"},
    {"radiooff", "toggle_off"},
    {"radio_off", "toggle_off"},
    {"ring", "ring"},
    {"progress", "ring"},
    {"sparkle", "sparkle"},
    {"spark", "sparkle"},
    {"star_empty", "star_empty"},
    {"star", "star"},
    {"coin", "coin"},
    {"money", "coin"},
    {"cash", "coin"},
    {"dollar", "coin"},
    {"note", "note"},
    {"bill", "note"},
    {"plank", "plank"},
    {"board", "plank"},
    {"log", "log"},
    {"wood", "log"},
    {"stone", "stone"},
    {"rock", "stone"},
    {"brick", "brick"},
    {"ticket", "ticket"},
    {"gear", "gear"},
    {"setting", "gear"},
    {"check", "check"},
    {"tick", "check"},
    {"close", "cross"},
    {"cross", "cross"},
    {"arrow", "arrow"},
    {"lock", "lock"},
    {"mute", "sound_off"},
    {"sound", "sound"},
    {"audio", "sound"},
    {"music", "sound"},
    {"vibra", "vibrate"},
    {"haptic", "vibrate"},
    {"button", "button"},
    {"btn", "button"},
    {"panel", "panel"},
    {"popup", "panel"},
    {"background", "panel"},
    {"bg", "panel"},
    {"frame", "panel"},
    {"round", "rounded"},
    {"shadow", "shadow"},
    {"smoke", "smoke"},
    {"dust", "smoke"},
    {"cloud", "smoke"},
    {"puff", "smoke"},
    {"leaf", "leaf"},
    {"soft", "soft"},
    {"glow", "soft"},
    {"particle", "soft"},
    {"circle", "circle"},
    {"dot", "circle"},
    {"disc", "circle"},
    {"knob", "circle"},
    {"backpack", "backpack"},
    {"bag", "backpack"},
    {"inventory", "backpack"},
    {"island", "island"},
    {"segway", "segway"},
    {"scooter", "segway"},
    {"robot", "robot"},
    {"skin", "robot"},
    {"icon", "circle"},
};

}  // namespace

// Paint must run first: Exact searches the list it fills. The assertion checks that the sprites
// fit the kColumns by kColumns grid.
SpriteAtlas::SpriteAtlas() {
  Paint();
  missing_ = Exact("missing");
  ENGINE_ASSERT(missing_ >= 0 && sprites_.size() <= std::size_t(kColumns) * kColumns,
                "the sprites outgrew the atlas");
}

void SpriteAtlas::Paint() {
  pixels_.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  int index = 0;
  for (const Painter& painter : kPainters) {
    Cell cell;
    painter.paint(cell);
    // Fills the grid left to right, then down: sprite number kColumns starts the second row.
    const int cx = (index % kColumns) * kCell, cy = (index / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const Vec4& c = cell.Pixels()[static_cast<std::size_t>(y * kCell + x)];
        std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(cy + y) * kSize + cx + x) * 4];
        for (int k = 0; k < 4; ++k)
          dst[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      }
    }
    // Half a pixel in from the cell's edge, so that filtering never reads the neighbouring cell; the atlas
    // rows run top down while v runs up.
    const float inset = 0.5f / kSize;
    Sprite sprite;
    sprite.name = painter.name;
    // uvMin is the lower left corner, so it uses the cell's bottom edge, cy + kCell; for the top
    // grid row uvMax.y comes out just under 1.
    sprite.uvMin = Vec2(float(cx) / kSize + inset, 1.0f - float(cy + kCell) / kSize + inset);
    sprite.uvMax = Vec2(float(cx + kCell) / kSize - inset, 1.0f - float(cy) / kSize - inset);
    sprite.border = painter.border;
    // Kept in step with `index`: the position in this list is the id handed out.
    sprites_.push_back(sprite);
    ++index;
  }
}

int SpriteAtlas::Exact(std::string_view name) const {
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    if (sprites_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Looks a name up without remembering or reporting anything. An exact match beats the keywords, so
// "ring_thin" finds its own sprite although "ring" is a keyword.
int SpriteAtlas::Resolve(std::string_view name) const {
  if (name.empty()) return White();
  if (const int exact = Exact(name); exact >= 0) return exact;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (const int exact = Exact(lower); exact >= 0) return exact;
  // The first keyword found anywhere in the name wins: "btn_close" is a cross because "close"
  // stands before "btn", and "icon" comes last so that "icon_coin" is still a coin.
  for (const auto& [keyword, sprite] : kKeywords) {
    if (lower.find(keyword) != std::string::npos) return Exact(sprite);
  }
  return Missing();
}

// Says whether a name has a picture, without filling the memory or logging. The name "missing"
// itself counts as unresolved.
bool SpriteAtlas::Resolves(std::string_view name) const { return Resolve(name) != Missing(); }

// Resolve with a memory, so the string search runs once per spelling; "Coin" and "coin" are
// separate entries. Empty names skip it.
int SpriteAtlas::Find(std::string_view name) {
  if (name.empty()) return White();
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  const int id = Resolve(name);
  // Remembered either way, so a missing picture is reported once however often it is drawn.
  if (id == Missing())
    engine::Log::Warning("sprites", "no picture for image \"" + std::string(name) + "\"; drawing the placeholder");
  found_.emplace(std::string(name), id);
  return id;
}

// Reads one pixel back without filtering. uv runs over the sprite, with (0, 0) at its lower left,
// and is clamped to it; `id` must be a valid sprite index.
std::array<std::uint8_t, 4> SpriteAtlas::Sample(int id, Vec2 uv) const {
  const Sprite& s = Get(id);
  const Vec2 at = s.uvMin + (s.uvMax - s.uvMin) * glm::clamp(uv, Vec2(0.0f), Vec2(1.0f));
  const int x = std::clamp(int(at.x * kSize), 0, kSize - 1);
  // Rows are stored top down, so v is flipped back before it picks one.
  const int y = std::clamp(int((1.0f - at.y) * kSize), 0, kSize - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kSize + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace isles
