/*
 * Gives a renderer private material copies on demand, works out its bounds and enters it in the
 * RenderWorld when it is enabled. OwnCopy does the work for both material getters: it replaces the
 * reference in a slot with one to a copy held in ownCopies_.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

Material& MeshRenderer::OwnCopy(std::size_t index) {
  if (Material* current = sharedMaterials[index].Get()) {
    for (const auto& copy : ownCopies_) {
      // The slot already points at one of this renderer's copies, so repeated calls return the
      // same material and keep earlier changes.
      if (copy.get() == current) return *current;
    }
  }
  auto copy = std::make_unique<Material>();
  if (const Material* source = sharedMaterials[index].Get()) {
    copy->CopyFrom(*source);
    copy->SetName(source->GetName() + " (Instance)");
  }
  // The slot takes the pointer first, because moving copy into ownCopies_ leaves it null.
  sharedMaterials[index] = copy.get();
  ownCopies_.push_back(std::move(copy));
  return *ownCopies_.back();
}

Material& MeshRenderer::GetMaterial() {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  return OwnCopy(0);
}

const std::vector<Ref<Material>>& MeshRenderer::GetMaterials() {
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) OwnCopy(i);
  return sharedMaterials;
}

Bounds MeshRenderer::GetLocalBounds() const {
  return mesh == PrimitiveMesh::Custom ? customBounds : PrimitiveBounds(mesh);
}

Bounds MeshRenderer::GetWorldBounds() const {
  const Bounds local = GetLocalBounds();
  const SceneNode& node = GetNode();
  // Corner 0 is local.Min(), which seeds a zero-size box; the loop adds the other seven. Each bit
  // picks a side: corner 5 is binary 101, giving signs (1, -1, 1). All eight are needed because a
  // rotation can make any corner the outermost on an axis.
  Bounds world{node.TransformPoint(local.Min()), Vec3(0.0f)};
  for (int corner = 1; corner < 8; ++corner) {
    const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    world.Encapsulate(node.TransformPoint(local.center + sign * local.extents));
  }
  return world;
}

void MeshRenderer::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<RenderWorld>().Add(*this);
}

void MeshRenderer::OnDisable() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void MeshRenderer::Register(TypeRegistry& types) {
  types.ComponentClass<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("meshName", &MeshRenderer::meshName)
      .Field("customBounds", &MeshRenderer::customBounds)
      .Field("materials", &MeshRenderer::sharedMaterials);
}

}  // namespace engine
