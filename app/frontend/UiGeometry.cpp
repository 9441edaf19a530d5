/*
 * Converts a UI element's rectangle into textured triangles in a sprite stream. AppendImage
 * settles the area to cover, then picks a plain, nine-part or partly filled shape; AppendText
 * emits one quad per laid-out glyph. The image helpers work in fractions of the area, which Mapper
 * carries through the node's matrix and SpriteUv into the atlas, so positions and texture
 * coordinates can be chosen independently. Nothing is kept between calls.
 */
#include "app/frontend/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/TextLayout.h"

namespace isles {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Image = engine::ImageElement;

constexpr float kPi = 3.14159265358979f;

// Maps a point given as a fraction (0..1) of a sub-rectangle of the element to the world.
struct Mapper {
  // Held by reference, so the placement must outlive the mapper.
  const UiPlacement& at;
  Vec2 min, size;  // the sub-rectangle in the node's space
  Vec3 operator()(Vec2 f) const { return Vec3(at.toWorld * Vec4(min + size * f, 0.0f, 1.0f)); }
};

Vec2 SpriteUv(const SpriteAtlas::Sprite& s, Vec2 f) { return s.uvMin + (s.uvMax - s.uvMin) * f; }

// f0 and f1 bound the area covered, t0 and t1 the part of the sprite shown there. They differ only
// for sliced images, whose borders do not scale with the rectangle.
void Rectangle(SpriteStream& out, const Mapper& map, const SpriteAtlas::Sprite& s, Vec2 f0, Vec2 f1, Vec2 t0,
               Vec2 t1, std::uint32_t rgba) {
  const Vec3 corners[4] = {map(f0), map({f0.x, f1.y}), map(f1), map({f1.x, f0.y})};
  out.Quad(corners, SpriteUv(s, t0), SpriteUv(s, t1), rgba);
}

void Sliced(SpriteStream& out, const Mapper& map, const SpriteAtlas::Sprite& s, std::uint32_t rgba) {
  // The border in the node's units, no more than half the rectangle, as fractions of the rectangle.
  const float units = s.border * kSliceUnitsPerSprite;
  // A border of 0.25 is 16 units: on a 100-wide rectangle bx is 0.16, while on a 20-wide one it is
  // held to 10 units, so bx is 0.5 and the two sides meet in the middle.
  const float bx = map.size.x > 0.0f ? std::min(units, map.size.x * 0.5f) / map.size.x : 0.0f;
  const float by = map.size.y > 0.0f ? std::min(units, map.size.y * 0.5f) / map.size.y : 0.0f;
  const float fx[4] = {0.0f, bx, 1.0f - bx, 1.0f}, fy[4] = {0.0f, by, 1.0f - by, 1.0f};
  const float tx[4] = {0.0f, s.border, 1.0f - s.border, 1.0f}, ty[4] = {0.0f, s.border, 1.0f - s.border, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips strips with no extent, such as the middle column when the sides meet.
      if (fx[i + 1] <= fx[i] || fy[j + 1] <= fy[j]) continue;
      Rectangle(out, map, s, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]}, {tx[i], ty[j]}, {tx[i + 1], ty[j + 1]}, rgba);
    }
  }
}

// The point where a ray from the centre at `angle` leaves the unit square, as a fraction 0..1 of it.
Vec2 SquareEdge(float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
  // gives (1, 1) and 0 degrees gives (1, 0.5). Sine and cosine are never both zero, so m is
  // positive.
  const float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m * 0.5f + Vec2(0.5f);
}

void Radial(SpriteStream& out, const Mapper& map, const SpriteAtlas::Sprite& s, const ImageShape& shape,
            std::uint32_t rgba) {
  static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
  const float start = kStart[std::clamp(shape.fillOrigin, 0, 3)];
  // Angles grow anticlockwise with y up, so a clockwise fill sweeps negatively.
  const float sweep = 2.0f * kPi * std::clamp(shape.fillAmount, 0.0f, 1.0f) * (shape.fillClockwise ? -1.0f : 1.0f);
  const Vec2 centre(0.5f);
  // Steps end on the square's corners (odd multiples of 45 degrees) so the fan covers the square exactly.
  float a = start;
  const float end = start + sweep;
  while (std::fabs(end - a) > 1e-6f) {
    const float dir = sweep < 0.0f ? -1.0f : 1.0f;
    // Next corner angle strictly beyond `a` in the sweep's direction.
    const float k = (a - 0.25f * kPi) / (0.5f * kPi);
    // Counts quarter turns from 45 degrees and steps to the next whole one. Clockwise from the
    // bottom (-90) at a quarter fill, k is -1.5 and the corner is -135; the next step aims for
    // -225 but stops at the end, -180, making two triangles. The 1e-4 slack keeps rounding from
    // choosing the corner just reached again, which would stall the loop.
    float corner =
        0.25f * kPi + 0.5f * kPi * (dir > 0.0f ? std::floor(k + 1e-4f) + 1.0f : std::ceil(k - 1e-4f) - 1.0f);
    const float next = dir > 0.0f ? std::min(corner, end) : std::max(corner, end);
    const Vec2 p0 = SquareEdge(a), p1 = SquareEdge(next);
    out.Triangle(map(centre), map(p0), map(p1), SpriteUv(s, centre), SpriteUv(s, p0), SpriteUv(s, p1), rgba);
    a = next;
  }
}

void Filled(SpriteStream& out, const Mapper& map, const SpriteAtlas::Sprite& s, const ImageShape& shape,
            std::uint32_t rgba) {
  const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (shape.fillMethod == Image::FillMethod::Radial360) {
    Radial(out, map, s, shape, rgba);
    return;
  }
  Vec2 f0(0.0f), f1(1.0f);
  const int axis = shape.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
  if (shape.fillOrigin == 0) {
    // An amount of 0.3 covers 0 to 0.3 from origin 0, and 0.7 to 1 from any other origin.
    f1[axis] = amount;
  } else {
    f0[axis] = 1.0f - amount;
  }
  // The same fractions serve as texture coordinates, so the sprite is revealed rather than
  // squeezed.
  Rectangle(out, map, s, f0, f1, f0, f1, rgba);
}

}  // namespace

void AppendImage(SpriteStream& out, const UiPlacement& at, const SpriteAtlas::Sprite& sprite,
                 const ImageShape& shape, std::uint32_t rgba) {
  Vec2 min = at.rect.min, size = at.rect.size;
  if (shape.preserveAspect && shape.type != Image::Type::Sliced) {
    const float side = std::min(size.x, size.y);  // sprites are square
    // A 200 by 100 rectangle gives a 100 square moved 50 to the right.
    min += (size - Vec2(side)) * 0.5f;
    size = Vec2(side);
  }
  const Mapper map{at, min, size};
  switch (shape.type) {
    case Image::Type::Sliced:
      if (sprite.border > 0.0f) {
        Sliced(out, map, sprite, rgba);
        return;
      }
      // Without a border there is nothing to hold at a fixed size, so the sprite is drawn as one
      // stretched quad.
      break;
    case Image::Type::Filled: Filled(out, map, sprite, shape, rgba); return;
    case Image::Type::Simple:
    case Image::Type::Tiled: break;
  }
  Rectangle(out, map, sprite, {0, 0}, {1, 1}, {0, 0}, {1, 1}, rgba);
}

void AppendText(SpriteStream& out, const UiPlacement& at, const TextLayout& layout, std::uint32_t rgba, bool bold) {
  const SpriteMode mode = bold ? SpriteMode::BoldText : SpriteMode::Text;
  for (const GlyphQuad& g : layout.Quads()) {
    // Glyph boxes start at the rectangle's lower-left corner, while the matrix expects positions
    // relative to the pivot; adding rect.min converts between them.
    const Vec2 a = at.rect.min + g.min, b = at.rect.min + g.max;
    const Vec3 corners[4] = {Vec3(at.toWorld * Vec4(a, 0, 1)), Vec3(at.toWorld * Vec4(a.x, b.y, 0, 1)),
                             Vec3(at.toWorld * Vec4(b, 0, 1)), Vec3(at.toWorld * Vec4(b.x, a.y, 0, 1))};
    out.Quad(corners, g.uvMin, g.uvMax, rgba, mode);
  }
}

}  // namespace isles
