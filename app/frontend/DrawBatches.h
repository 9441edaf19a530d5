#pragma once
// DrawBatches: the frame's mesh renderers grouped for instanced drawing. Renderers whose sub-meshes share a
// mesh, a texture, a render queue and blending fall into one batch — one draw call — whatever their
// material objects are: colour and texture tiling travel per instance. Batches come in drawing order:
// ascending render queue; opaque before blended within a queue; blended instances far to near inside their
// batch, so that ordered materials (the island masks, transparent effects) draw after what they cover.
//
// Two lists are built from the same renderers: what the camera sees (culled by its frustum) and the shadow
// casters (opaque only, culled by the light's volume, grouped by mesh alone since depth needs no material).
// The lists are reused from frame to frame, so steady-state building allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/Frustum.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace isles {

// Maps a texture name to the renderer's texture id (0: untextured). Called for textured materials only.
class TextureIds {
 public:
  virtual ~TextureIds() = default;
  virtual int TextureId(std::string_view name) = 0;
};

// Maps a Custom renderer's mesh name to the front end's built mesh: 1 and up; 0 when none could be built, and
// the renderer is stood in for by its bounds as a box.
class MeshIds {
 public:
  virtual ~MeshIds() = default;
  virtual int MeshId(const std::string& name) = 0;
};

struct InstanceData {
  engine::Mat4 model{1.0f};
  engine::Vec4 color{1.0f};
  engine::Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // tiling (x, y), offset (z, w)
};

struct DrawBatch {
  static constexpr std::uint8_t kWholeMesh = 0xff;

  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  std::uint16_t customMesh = 0;  // for a Custom mesh: its MeshIds id (0: the bounds box)
  std::uint8_t subMesh = kWholeMesh;
  int texture = 0;
  int queue = 0;
  bool blended = false;
  bool mirrored = false;  // the instances' matrices flip handedness (a negative scale)
  engine::MaskRole maskRole = engine::MaskRole::None;
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
};

class DrawBatches {
 public:
  // Render queues from this one on blend even when the material does not say so.
  static constexpr int kFirstBlendedQueue = 2500;

  struct View {
    engine::Vec3 cameraPosition{0.0f};
    Frustum camera;  // unset: nothing is culled
    Frustum light;
  };

  static constexpr int kMaxCustomMeshes = 0xfff;

  void Build(const std::vector<engine::MeshRenderer*>& renderers, const View& view, TextureIds& textures,
             MeshIds& meshes);
  // As above, with every Custom mesh drawn as its bounds box.
  void Build(const std::vector<engine::MeshRenderer*>& renderers, const View& view, TextureIds& textures);

  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<InstanceData>& Instances() const { return instances_; }
  const std::vector<DrawBatch>& ShadowBatches() const { return shadowBatches_; }
  const std::vector<InstanceData>& ShadowInstances() const { return shadowInstances_; }

 private:
  struct Item {
    std::uint64_t key;  // batch identity and drawing order
    float distance;     // from the camera, for blended items
    const engine::MeshRenderer* renderer;
    const engine::Material* material;
    std::uint16_t customMesh;
    std::uint8_t subMesh;
    bool blended;
    bool mirrored;
    int texture;
    int queue;
    engine::MaskRole maskRole;
  };

  void AddItems(const engine::MeshRenderer& renderer, const View& view, TextureIds& textures, MeshIds& meshes);
  static void Emit(std::vector<Item>& items, std::vector<DrawBatch>& batches, std::vector<InstanceData>& instances,
                   bool shadow);

  std::vector<Item> viewItems_;
  std::vector<Item> shadowItems_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<DrawBatch> shadowBatches_;
  std::vector<InstanceData> shadowInstances_;
};

}  // namespace isles
