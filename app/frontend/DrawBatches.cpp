/*
 * Sorts renderers by a packed 64-bit key and folds runs of equal keys into instanced batches.
 * Build collects items for the camera and for the light, then Emit turns each list into batches
 * plus one instance array that they index by range. The key carries both drawing order and batch
 * identity, so its fields, the Item and the DrawBatch have to stay in step. Items point at
 * renderers and materials, which must stay alive until Build returns.
 */
#include "app/frontend/DrawBatches.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace isles {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Higher bits order first: queue, then opaque before blended, then mesh (built-in kind, custom id), sub-mesh,
// handedness, mask role and texture, so that equal keys are exactly the items one draw call can cover.
// Bits: queue 16, blended 1, mesh 4, custom mesh 12, sub-mesh 8, mirrored 1, mask role 2, texture 20.
std::uint64_t MakeKey(int queue, bool blended, engine::PrimitiveMesh mesh, std::uint16_t customMesh,
                      std::uint8_t subMesh, bool mirrored, engine::MaskRole maskRole, int texture) {
  // The shift lets negative queues sort before positive ones as unsigned numbers: -1 becomes 32767
  // and 0 becomes 32768. Queues outside the 16-bit range share the end values.
  const std::uint64_t q = static_cast<std::uint64_t>(std::clamp(queue + 32768, 0, 0xffff));
  return (q << 48) | (std::uint64_t(blended) << 47) | (std::uint64_t(mesh) << 43) |
         (std::uint64_t(customMesh & 0xfff) << 31) | (std::uint64_t(subMesh) << 23) |
         (std::uint64_t(mirrored) << 22) | (std::uint64_t(maskRole) << 20) | std::uint64_t(texture & 0xfffff);
}

// Rebuilds the key from the batch's own fields. A field that is in the key but not copied in Emit
// would make this differ from the item's key, and equal items would no longer merge.
std::uint64_t KeyOf(const DrawBatch& b) {
  return MakeKey(b.queue, b.blended, b.mesh, b.customMesh, b.subMesh, b.mirrored, b.maskRole, b.texture);
}

class NoCustomMeshes final : public MeshIds {
 public:
  // Id 0 sends each Custom mesh down the bounds-box path in ModelOf.
  int MeshId(const std::string&) override { return 0; }
};

const engine::Material* MaterialAt(const engine::MeshRenderer& renderer, std::size_t index) {
  // Null means no material at this index; callers then use the geometry queue, opaque drawing and
  // the default white instance.
  if (index >= renderer.sharedMaterials.size()) return nullptr;
  return renderer.sharedMaterials[index].Get();
}

// The drawn mesh's model matrix: a Custom mesh without a built mesh is stood in for by its bounds as a box.
Mat4 ModelOf(const engine::MeshRenderer& renderer, std::uint16_t customMesh) {
  const Mat4& world = renderer.GetNode().GetLocalToWorld();
  if (renderer.mesh != engine::PrimitiveMesh::Custom || customMesh != 0) return world;
  const engine::Bounds& b = renderer.customBounds;
  // Maps a unit box centred on the origin onto the local bounds, then into the world. The minimum
  // size keeps flat bounds, such as a plane's, from giving a matrix that cannot be inverted.
  return glm::scale(glm::translate(world, b.center), glm::max(b.Size(), Vec3(1e-4f)));
}

}  // namespace

void DrawBatches::Build(const std::vector<engine::MeshRenderer*>& renderers, const View& view,
                        TextureIds& textures) {
  NoCustomMeshes none;
  Build(renderers, view, textures, none);
}

void DrawBatches::Build(const std::vector<engine::MeshRenderer*>& renderers, const View& view, TextureIds& textures,
                        MeshIds& meshes) {
  viewItems_.clear();
  shadowItems_.clear();
  for (const engine::MeshRenderer* renderer : renderers) AddItems(*renderer, view, textures, meshes);
  Emit(viewItems_, batches_, instances_, false);
  Emit(shadowItems_, shadowBatches_, shadowInstances_, true);
}

void DrawBatches::AddItems(const engine::MeshRenderer& renderer, const View& view, TextureIds& textures,
                           MeshIds& meshes) {
  const engine::Bounds local = renderer.GetLocalBounds();
  // A Custom mesh with empty bounds has nothing to cull by or to stand in for it, so it is left
  // out of both lists.
  if (renderer.mesh == engine::PrimitiveMesh::Custom && local.extents == Vec3(0.0f)) return;
  std::uint16_t customMesh = 0;
  if (renderer.mesh == engine::PrimitiveMesh::Custom) {
    // The limit matches the 12 bits the key has for this id; a larger one would be cut there and
    // mix different meshes.
    customMesh = static_cast<std::uint16_t>(std::clamp(meshes.MeshId(renderer.meshName), 0, kMaxCustomMeshes));
  }
  const Mat4& world = renderer.GetNode().GetLocalToWorld();
  const Vec3 center = Vec3(world * Vec4(local.center, 1.0f));
  // The longest axis scales the bounding sphere, so uneven scaling does not cull too early:
  // extents (1, 2, 2) give length 3, and scales (1, 2, 1) make the radius 6.
  const float scale =
      std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
  const float radius = glm::length(local.extents) * scale;
  const bool inView = view.camera.MayContain(center, radius);
  const float distance = glm::length(center - view.cameraPosition);
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;

  // Only a box with several materials is split, into three sub-meshes; other meshes use their
  // first material throughout.
  const bool split = renderer.mesh == engine::PrimitiveMesh::Box && renderer.sharedMaterials.size() > 1;
  const int parts = split ? 3 : 1;
  bool anyOpaque = false;
  for (int part = 0; part < parts; ++part) {
    // Parts beyond the material list fall back to the first material: with two materials, part 2
    // uses index 0.
    const std::size_t materialIndex = static_cast<std::size_t>(part) < renderer.sharedMaterials.size() ? part : 0;
    const engine::Material* material = MaterialAt(renderer, materialIndex);
    const int queue = material != nullptr ? material->renderQueue : engine::Material::kGeometryQueue;
    const bool blended = material != nullptr && (material->transparent || queue >= kFirstBlendedQueue);
    // A mask only marks the screen: it casts no shadow.
    const bool casts = !blended && (material == nullptr || material->maskRole != engine::MaskRole::Mask);
    anyOpaque = anyOpaque || casts;
    // This test comes after the caster check because an object outside the camera's view can still
    // throw a shadow into it.
    if (!inView) continue;
    int texture = 0;
    if (material != nullptr && !material->GetMainTexture().empty())
      texture = textures.TextureId(material->GetMainTexture());
    const std::uint8_t subMesh = split ? static_cast<std::uint8_t>(part) : DrawBatch::kWholeMesh;
    const engine::MaskRole maskRole = material != nullptr ? material->maskRole : engine::MaskRole::None;
    viewItems_.push_back({MakeKey(queue, blended, renderer.mesh, customMesh, subMesh, mirrored, maskRole, texture),
                          distance, &renderer, material, customMesh, subMesh, blended, mirrored, texture, queue,
                          maskRole});
  }
  // One opaque part is enough for the whole mesh to cast, as a single item, even if its other
  // parts blend.
  if (anyOpaque && view.light.MayContain(center, radius)) {
    // The shadow pass does not cull faces, so handedness does not split its batches.
    shadowItems_.push_back(
        {MakeKey(0, false, renderer.mesh, customMesh, DrawBatch::kWholeMesh, false, engine::MaskRole::None, 0), 0.0f,
         &renderer, nullptr, customMesh, DrawBatch::kWholeMesh, false, false, 0, 0, engine::MaskRole::None});
  }
}

void DrawBatches::Emit(std::vector<Item>& items, std::vector<DrawBatch>& batches,
                       std::vector<InstanceData>& instances, bool shadow) {
  // Blended items with equal keys go far to near; opaque ones compare as equal, so their order
  // within a batch is unspecified.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.blended && a.distance > b.distance;
  });
  batches.clear();
  instances.clear();
  for (const Item& item : items) {
    // Sorting has put equal keys side by side, so comparing with the last batch is enough. Keys A,
    // A, B give batches with first instance 0 and count 2, then first instance 2 and count 1.
    if (batches.empty() || KeyOf(batches.back()) != item.key) {
      DrawBatch batch;
      batch.mesh = item.renderer->mesh;
      batch.customMesh = item.customMesh;
      batch.subMesh = item.subMesh;
      batch.texture = item.texture;
      batch.queue = item.queue;
      batch.blended = item.blended;
      batch.mirrored = item.mirrored;
      batch.maskRole = item.maskRole;
      batch.firstInstance = static_cast<std::uint32_t>(instances.size());
      batches.push_back(batch);
    }
    InstanceData& instance = instances.emplace_back();
    instance.model = ModelOf(*item.renderer, item.customMesh);
    // Shadow instances and those without a material keep the defaults: white, tiling 1, offset 0.
    if (!shadow && item.material != nullptr) {
      const engine::Color& c = item.material->color;
      instance.color = Vec4(c.r, c.g, c.b, c.a);
      const engine::Vec2 tiling = item.material->GetMainTextureScale();
      const engine::Vec2 offset = item.material->GetMainTextureOffset();
      instance.uvTransform = Vec4(tiling, offset);
    }
    ++batches.back().instanceCount;
  }
}

}  // namespace isles
