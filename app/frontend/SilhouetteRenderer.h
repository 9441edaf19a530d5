#pragma once
// SilhouetteRenderer: the outline of marked characters (engine::Silhouette) where solid scenery hides them.
// Drawn after the opaque scene, in two draw calls over one vertex stream that holds every marked mesh, moved
// into the world on the CPU (a character is a few dozen primitives):
//   1. mark — depth test only, no colour: where a marked surface is the nearest one, the stencil becomes 1;
//   2. outline — where the scene is nearer than a marked surface and the stencil is still 0, blend the
//      silhouette's colour and raise the stencil, so each pixel is tinted once.
// The mark keeps a character's own parts from outlining each other (the carried stack in front of its body),
// and the parts in plain sight keep their lit colours. Needs a stencil buffer in the target; without one the
// outline still shows but may also tint the character's own overlapping parts. Scratch lists are kept from
// frame to frame, so steady state allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "app/frontend/Gl.h"
#include "app/frontend/GlProgram.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class RenderWorld;
}

namespace isles {

class SilhouetteRenderer {
 public:
  SilhouetteRenderer() = default;
  ~SilhouetteRenderer();
  SilhouetteRenderer(const SilhouetteRenderer&) = delete;
  SilhouetteRenderer& operator=(const SilhouetteRenderer&) = delete;

  bool Create();
  // Gathers the marked meshes of this frame; Clear leaves none.
  void Clear();
  void Build(const engine::RenderWorld& drawables);
  // Both passes into the bound framebuffer (its depth holds the opaque scene); returns the draw calls made.
  int Draw(const engine::Mat4& viewProjection);

  std::size_t VertexCount() const { return vertices_.size(); }

 private:
  struct Vertex {
    engine::Vec3 position;
    engine::Vec4 color;
  };
  struct Shape {
    std::vector<engine::Vec3> positions;
    std::vector<std::uint32_t> indices;
  };

  void Append(const Shape& shape, const engine::Mat4& model, const engine::Vec4& color);

  GlProgram program_;
  std::array<Shape, 8> shapes_{};  // one per engine::PrimitiveMesh
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace isles
