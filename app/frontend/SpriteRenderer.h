#pragma once
// SpriteRenderer: draws a SpriteStream in one call with straight-alpha blending — sprite triangles sampling
// the sprite atlas, text triangles the font's distance field with an edge kept about a pixel wide at any
// scale. Depth is tested (not written) for things in the world and ignored for the screen overlay.
#include "app/frontend/GlProgram.h"
#include "app/frontend/SpriteStream.h"
#include "engine/core/Math.h"

namespace isles {

class TextureCache;

class SpriteRenderer {
 public:
  SpriteRenderer() = default;
  ~SpriteRenderer();
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  bool Create();
  // Returns the draw calls made (0 for an empty stream).
  int Draw(const SpriteStream& stream, const engine::Mat4& matrix, bool depthTest, const TextureCache& textures);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace isles
