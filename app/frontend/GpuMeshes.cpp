/*
 * Holds mesh geometry in GL buffers and draws batches of instances from it. Create fills the
 * built-in meshes and makes the instance buffer, and MeshId adds custom meshes on demand. In a
 * frame, UploadInstances must come before Draw, because Draw points the mesh's vertex array at a
 * range of that shared buffer. Custom ids are one above their index in custom_, which leaves 0 to
 * mean no custom mesh.
 */
#include "app/frontend/GpuMeshes.h"

#include <algorithm>
#include <cstddef>

#include "app/frontend/ProceduralMeshes.h"
#include "engine/core/Log.h"

namespace isles {
namespace {

// Upload enables 3 to 8 in one loop, so the instance attributes must stay contiguous; the
// per-vertex colour sits outside that range at 9. These numbers have to match the locations in the
// shaders.
constexpr GLuint kInstanceModel = 3;  // 3..6: the matrix columns
constexpr GLuint kInstanceColor = 7;
constexpr GLuint kInstanceUv = 8;
constexpr GLuint kVertexColor = 9;

}  // namespace

GpuMeshes::~GpuMeshes() {
  for (Mesh& m : meshes_) Release(m);
  for (Mesh& m : custom_) Release(m);
  if (instances_ != 0) glDeleteBuffers(1, &instances_);
}

void GpuMeshes::Release(Mesh& m) {
  if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
  if (m.ibo != 0) glDeleteBuffers(1, &m.ibo);
  // Clearing the handles makes a second Release of the same mesh harmless.
  m = Mesh{};
}

void GpuMeshes::Upload(const MeshData& data, Mesh& m) {
  m.subMeshes = data.subMeshes;
  m.indexCount = static_cast<std::uint32_t>(data.indices.size());
  glGenVertexArrays(1, &m.vao);
  // The vertex array must be bound first: it records the attribute setup and the index buffer
  // binding made below.
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(kVertexColor);
  glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // A divisor of 1 advances these once per instance rather than per vertex. Their pointers are
  // left to PointInstances, since the offset changes with each batch.
  for (GLuint a = kInstanceModel; a <= kInstanceUv; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbinding keeps later index buffer bindings from altering this mesh.
  glBindVertexArray(0);
}

void GpuMeshes::Create() {
  glGenBuffers(1, &instances_);
  // The slot is the enum's value, which Draw uses as its index.
  for (std::size_t i = 0; i < kMeshCount; ++i)
    Upload(BuildPrimitiveMesh(static_cast<engine::PrimitiveMesh>(i)), meshes_[i]);
}

int GpuMeshes::MeshId(const std::string& name) {
  if (const auto it = customIds_.find(name); it != customIds_.end()) return it->second;
  std::string error;
  int id = 0;
  if (custom_.size() >= static_cast<std::size_t>(DrawBatches::kMaxCustomMeshes)) {
    engine::Log::Warning("render", "too many custom meshes; '" + name + "' is drawn as its bounds box");
  } else if (std::optional<MeshData> data = BuildProceduralMesh(name, error)) {
    Upload(*data, custom_.emplace_back());
    id = static_cast<int>(custom_.size());
  } else {
    engine::Log::Warning("render", "mesh '" + name + "': " + error + "; drawn as its bounds box");
  }
  // Failures are stored too, as 0, so a bad name is neither rebuilt nor logged again on later
  // frames.
  customIds_.emplace(name, id);
  return id;
}

void GpuMeshes::UploadInstances(const std::vector<InstanceData>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = instances.size() * sizeof(InstanceData);
  // Growth at least doubles: with room for 1000 bytes, a need of 1200 gives 2000, and a need of
  // 5000 gives 5000.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max<std::size_t>(bytes, instanceCapacity_ * 2);
  // A fresh store each frame (orphaning): the driver need not wait for the frame that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Writes into whichever vertex array is bound, so Draw binds the mesh first. Moving the pointers
// is what selects the batch's first instance, as the draw call itself takes no base instance.
void GpuMeshes::PointInstances(std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
  // A matrix attribute takes four locations, one per column; column 2 goes to location 5, 32 bytes
  // into the matrix.
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * sizeof(engine::Vec4)));
  }
  glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(kInstanceUv, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, uvTransform)));
}

void GpuMeshes::Draw(const DrawBatch& batch) {
  // An id of 0 or one past the end falls back to the built-in mesh named by the batch.
  const bool custom = batch.customMesh != 0 && batch.customMesh <= custom_.size();
  const Mesh& m = custom ? custom_[batch.customMesh - 1u] : meshes_[static_cast<std::size_t>(batch.mesh)];
  if (m.vao == 0 || batch.instanceCount == 0) return;
  glBindVertexArray(m.vao);
  PointInstances(batch.firstInstance);
  std::uint32_t first = 0, count = m.indexCount;
  // A sub-mesh index the mesh does not have draws the whole mesh instead.
  if (batch.subMesh != DrawBatch::kWholeMesh && batch.subMesh < m.subMeshes.size()) {
    first = m.subMeshes[batch.subMesh].firstIndex;
    count = m.subMeshes[batch.subMesh].indexCount;
  }
  // GL wants the start as a byte offset into the index buffer: a firstIndex of 36 becomes 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(batch.instanceCount));
}

}  // namespace isles
