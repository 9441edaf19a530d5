#pragma once
// UiGeometry: the triangles of UI images and text labels, in the space their node's matrix maps to (screen
// pixels for an overlay canvas, the world for a world-space canvas).
//
// Images: Simple and Tiled draw the sprite over the rectangle (with `preserveAspect`, the largest centred
// square); Sliced keeps the sprite's border at a fixed size in canvas units while the middle stretches;
// Filled shows `fillAmount` of it — Horizontal and Vertical from their origin edge, Radial360 as a sector
// swept from its origin (0 bottom, 1 right, 2 top, 3 left) clockwise or not, cut exactly at the edges.
#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/SpriteStream.h"
#include "engine/core/Math.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/UiTypes.h"

namespace isles {

class TextLayout;

// Where an element lies: its rectangle in its node's space (origin at the pivot) and that node's matrix.
struct UiPlacement {
  engine::Mat4 toWorld{1.0f};
  engine::Rect rect;
};

struct ImageShape {
  engine::ImageElement::Type type = engine::ImageElement::Type::Simple;
  engine::ImageElement::FillMethod fillMethod = engine::ImageElement::FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
};

// Canvas units a sliced border of the whole sprite (border fraction 1) would take.
inline constexpr float kSliceUnitsPerSprite = 64.0f;

void AppendImage(SpriteStream& out, const UiPlacement& at, const SpriteAtlas::Sprite& sprite,
                 const ImageShape& shape, std::uint32_t rgba);
// The glyphs of `layout` (built for the rectangle's size) inside the rectangle.
void AppendText(SpriteStream& out, const UiPlacement& at, const TextLayout& layout, std::uint32_t rgba, bool bold);

}  // namespace isles
