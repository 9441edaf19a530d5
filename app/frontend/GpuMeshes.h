#pragma once
// GpuMeshes: the built-in primitives uploaded once (vertices and indices per mesh), each in a vertex array
// that also reads per-instance data (model matrix, colour, uv transform) from the frame's instance buffer.
// Custom meshes named by recipe (ProceduralMeshes.h) are built and uploaded the first time a frame asks for
// them and kept for the life of the renderer; a name that builds nothing is reported once and drawn as its
// renderer's bounds box.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/DrawBatches.h"
#include "app/frontend/Gl.h"
#include "app/frontend/PrimitiveGeometry.h"

namespace isles {

class GpuMeshes final : public MeshIds {
 public:
  static constexpr std::size_t kMeshCount = 8;  // every engine::PrimitiveMesh

  GpuMeshes() = default;
  ~GpuMeshes() override;
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Create();
  // Uploads the frame's instances (the buffer grows as needed, never shrinks).
  void UploadInstances(const std::vector<InstanceData>& instances);
  // Draws `batch`'s instances of its mesh or sub-mesh from the uploaded buffer; one draw call.
  void Draw(const DrawBatch& batch);
  // MeshIds: builds and uploads the named mesh on first use.
  int MeshId(const std::string& name) override;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<SubMesh> subMeshes;
    std::uint32_t indexCount = 0;
  };
  void PointInstances(std::uint32_t firstInstance);
  static void Upload(const MeshData& data, Mesh& mesh);
  static void Release(Mesh& mesh);

  std::array<Mesh, kMeshCount> meshes_{};
  std::vector<Mesh> custom_;                        // id n is custom_[n - 1]
  std::unordered_map<std::string, int> customIds_;  // 0: the name builds nothing
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace isles
