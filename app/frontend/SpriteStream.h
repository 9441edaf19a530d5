#pragma once
// SpriteStream: the triangles of flat, textured, coloured things — UI images and text, particles, trails —
// built on the CPU each frame and drawn in one call. A vertex samples either the sprite atlas or, as text,
// the font's distance field (bold text takes a thicker edge). Triangles stay in the order they were added,
// which is the drawing order. Storage is reused between frames.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

enum class SpriteMode : std::uint8_t { Sprite = 0, Text = 1, BoldText = 2 };

struct SpriteVertex {
  float x, y, z;
  float u, v;
  std::uint32_t rgba;  // 8 bits per channel, red in the lowest byte
  float mode;
};

std::uint32_t PackColor(const engine::Vec4& color);

class SpriteStream {
 public:
  void Clear() { vertices_.clear(); }
  // A quad by its corners (lower left, upper left, upper right, lower right) and the uv rectangle.
  void Quad(const engine::Vec3* corners, engine::Vec2 uvMin, engine::Vec2 uvMax, std::uint32_t rgba,
            SpriteMode mode = SpriteMode::Sprite);
  // A quad whose four corners carry their own uv and colour.
  void Quad(const engine::Vec3* corners, const engine::Vec2* uvs, const std::uint32_t* colors, SpriteMode mode);
  void Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, engine::Vec2 uva,
                engine::Vec2 uvb, engine::Vec2 uvc, std::uint32_t rgba);

  const std::vector<SpriteVertex>& Vertices() const { return vertices_; }
  bool Empty() const { return vertices_.empty(); }

 private:
  void Push(const engine::Vec3& p, engine::Vec2 uv, std::uint32_t rgba, SpriteMode mode) {
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, rgba, static_cast<float>(mode)});
  }
  std::vector<SpriteVertex> vertices_;
};

}  // namespace isles
