#include "app/frontend/SilhouetteRenderer.h"

#include <algorithm>
#include <cstddef>

#include "app/frontend/PrimitiveGeometry.h"
#include "app/frontend/StencilBits.h"
#include "engine/core/SceneNode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Silhouette.h"

namespace isles {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// What the renderer draws of a mesh: a Custom mesh is stood in for by its bounds as a box (as DrawBatches).
Mat4 ModelOf(const engine::MeshRenderer& renderer) {
  const Mat4& world = renderer.GetNode().GetLocalToWorld();
  if (renderer.mesh != engine::PrimitiveMesh::Custom) return world;
  const engine::Bounds& b = renderer.customBounds;
  return glm::scale(glm::translate(world, b.center), glm::max(b.Size(), Vec3(1e-4f)));
}

// See-through surfaces (effects, glass) are no part of a character's outline.
bool Solid(const engine::MeshRenderer& renderer) {
  if (renderer.sharedMaterials.empty()) return true;
  const engine::Material* material = renderer.sharedMaterials.front().Get();
  return material == nullptr ||
         (!material->transparent && material->renderQueue < engine::Material::kTransparentQueue);
}

// Grows a GL buffer store to hold `bytes` and orphans it, so the driver need not wait for the last frame.
void Upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

SilhouetteRenderer::~SilhouetteRenderer() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
}

bool SilhouetteRenderer::Create() {
  if (!program_.Build("silhouette", kVertex, kFragment)) return false;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const MeshData data = BuildPrimitiveMesh(static_cast<engine::PrimitiveMesh>(i));
    Shape& shape = shapes_[i];
    shape.positions.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices) shape.positions.push_back(v.position);
    shape.indices = data.indices;
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // part of the vertex array's state
  glBindVertexArray(0);
  return true;
}

void SilhouetteRenderer::Append(const Shape& shape, const Mat4& model, const Vec4& color) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const Vec3& p : shape.positions) vertices_.push_back({Vec3(model * Vec4(p, 1.0f)), color});
  // A mirrored model turns its faces' winding over; keep them facing out so back faces stay culled.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    indices_.push_back(base + shape.indices[i]);
    indices_.push_back(base + shape.indices[i + (mirrored ? 2 : 1)]);
    indices_.push_back(base + shape.indices[i + (mirrored ? 1 : 2)]);
  }
}

void SilhouetteRenderer::Clear() {
  vertices_.clear();
  indices_.clear();
}

void SilhouetteRenderer::Build(const engine::RenderWorld& drawables) {
  Clear();
  for (const engine::Silhouette* silhouette : drawables.Silhouettes()) {
    const engine::Color& c = silhouette->color;
    const Vec4 color(c.r, c.g, c.b, c.a);
    silhouette->GetNode().Walk(
        [&](engine::SceneNode& node) {
          const auto* renderer = node.GetComponent<engine::MeshRenderer>();
          if (renderer == nullptr || !renderer->IsEnabled() || !Solid(*renderer)) return;
          Append(shapes_[static_cast<std::size_t>(renderer->mesh)], ModelOf(*renderer), color);
        },
        false);
  }
}

int SilhouetteRenderer::Draw(const Mat4& viewProjection) {
  if (indices_.empty() || !program_.Valid()) return 0;
  glBindVertexArray(vao_);
  Upload(GL_ARRAY_BUFFER, vbo_, vertexCapacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
  Upload(GL_ELEMENT_ARRAY_BUFFER, ibo_, indexCapacity_, indices_.data(), indices_.size() * sizeof(std::uint32_t));
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  const auto count = static_cast<GLsizei>(indices_.size());

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // as the lit pass: the camera's mirror flip makes outward faces clockwise
  // The outline keeps to its own stencil bit: island masks use the low one during the lit pass.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(kOutlineBit);

  // Mark: the lit pass moved the same triangles on the GPU, so allow a hair of depth for rounding.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glStencilFunc(GL_ALWAYS, kOutlineBit, kOutlineBit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Outline: only behind the scene, once per pixel.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_GREATER);
  glStencilFunc(GL_EQUAL, 0, kOutlineBit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);

  glDisable(GL_BLEND);
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return 2;
}

}  // namespace isles
