/*
 * Appends quads and triangles as plain vertex triples, with no index buffer, and packs float
 * colours into the four bytes each vertex carries.
 */
#include "app/frontend/SpriteStream.h"

#include <algorithm>
#include <cmath>

namespace isles {

std::uint32_t PackColor(const engine::Vec4& color) {
  std::uint32_t out = 0;
  // Clamping keeps a channel from spilling into its neighbour's byte; (1, 0.5, 0, 1) packs to
  // 0xff0080ff.
  for (int i = 0; i < 4; ++i) {
    const float c = std::clamp(color[i], 0.0f, 1.0f);
    out |= static_cast<std::uint32_t>(std::lround(c * 255.0f)) << (8 * i);
  }
  return out;
}

void SpriteStream::Quad(const engine::Vec3* c, engine::Vec2 uvMin, engine::Vec2 uvMax, std::uint32_t rgba,
                        SpriteMode mode) {
  const engine::Vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  const std::uint32_t colors[4] = {rgba, rgba, rgba, rgba};
  Quad(c, uvs, colors, mode);
}

void SpriteStream::Quad(const engine::Vec3* c, const engine::Vec2* uvs, const std::uint32_t* colors,
                        SpriteMode mode) {
  // Corners 0, 1, 2 and 0, 2, 3 share the diagonal from lower left to upper right, so those two
  // corners are pushed twice.
  Push(c[0], uvs[0], colors[0], mode);
  Push(c[1], uvs[1], colors[1], mode);
  Push(c[2], uvs[2], colors[2], mode);
  Push(c[0], uvs[0], colors[0], mode);
  Push(c[2], uvs[2], colors[2], mode);
  Push(c[3], uvs[3], colors[3], mode);
}

void SpriteStream::Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, engine::Vec2 uva,
                            engine::Vec2 uvb, engine::Vec2 uvc, std::uint32_t rgba) {
  Push(a, uva, rgba, SpriteMode::Sprite);
  Push(b, uvb, rgba, SpriteMode::Sprite);
  Push(c, uvc, rgba, SpriteMode::Sprite);
}

}  // namespace isles
