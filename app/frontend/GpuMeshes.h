#pragma once
// GpuMeshes: the built-in primitives uploaded once (vertices and indices per mesh), each in a vertex array
// that also reads per-instance data (model matrix, colour, uv transform) from the frame's instance buffer.
#include <array>
#include <cstdint>
#include <vector>

#include "app/frontend/DrawBatches.h"
#include "app/frontend/Gl.h"
#include "app/frontend/PrimitiveGeometry.h"

namespace isles {

class GpuMeshes {
 public:
  static constexpr std::size_t kMeshCount = 8;  // every engine::PrimitiveMesh

  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Create();
  // Uploads the frame's instances (the buffer grows as needed, never shrinks).
  void UploadInstances(const std::vector<InstanceData>& instances);
  // Draws `batch`'s instances of its mesh or sub-mesh from the uploaded buffer; one draw call.
  void Draw(const DrawBatch& batch);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<SubMesh> subMeshes;
    std::uint32_t indexCount = 0;
  };
  void PointInstances(std::uint32_t firstInstance);

  std::array<Mesh, kMeshCount> meshes_{};
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace isles
