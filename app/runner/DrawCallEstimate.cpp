#include "app/runner/DrawCallEstimate.h"

#include <set>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Silhouette.h"

namespace isles {
namespace {
// As in the front end: queues from here on blend whatever the material says.
constexpr int kFirstBlendedQueue = 2500;
}  // namespace

int EstimateDrawCalls(engine::World& world) {
  const engine::RenderWorld& render = world.GetSystem<engine::RenderWorld>();
  // Colour is per instance; what splits a batch is the mesh, the texture and how it blends.
  using Batch = std::tuple<int, std::string, std::string, int, bool>;
  std::set<Batch> batches;
  for (const engine::MeshRenderer* renderer : render.Renderers()) {
    const int mesh = static_cast<int>(renderer->mesh);
    if (renderer->sharedMaterials.empty()) {
      batches.emplace(mesh, renderer->meshName, std::string(), engine::Material::kGeometryQueue, false);
      continue;
    }
    for (const engine::Ref<engine::Material>& material : renderer->sharedMaterials) {
      if (!material) {
        batches.emplace(mesh, renderer->meshName, std::string(), engine::Material::kGeometryQueue, false);
        continue;
      }
      batches.emplace(mesh, renderer->meshName, material->GetMainTexture(), material->renderQueue,
                      material->transparent || material->renderQueue >= kFirstBlendedQueue);
    }
  }
  // Every outlined character shares the outline's two calls (its mark and its tint).
  const int outlines = render.Silhouettes().empty() ? 0 : 2;
  return static_cast<int>(batches.size() + render.Effects().size() + render.Trails().size()) + outlines;
}

}  // namespace isles
