/*
 * Keeps one list of raw pointers per kind of drawable, while each listed item holds its
 * RenderWorld and its own position in the list. The two templates change both sides together; the
 * Add and Remove overloads only pick the list. The lists own nothing, so an item has to be removed
 * before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneryMotion.h"
#include "engine/render/Silhouette.h"
#include "engine/render/Trail.h"

namespace engine {

// Swap-remove by the index each item keeps, so adding and removing cost O(1).
template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
  if (item.registry_ != nullptr) return;
  item.registry_ = this;
  item.registryIndex_ = list.size();
  list.push_back(&item);
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
  // Makes removing an item that is not listed here a no-op.
  if (item.registry_ != this) return;
  const std::size_t index = item.registryIndex_;
  list[index] = list.back();
  // Removing A from [A, B, C] moves C to slot 0 and sets its index to 0; the last item is simply
  // written over itself.
  list[index]->registryIndex_ = index;
  list.pop_back();
  item.registry_ = nullptr;
}

void RenderWorld::Add(MeshRenderer& renderer) { AddTo(renderers_, renderer); }
void RenderWorld::Remove(MeshRenderer& renderer) { RemoveFrom(renderers_, renderer); }
void RenderWorld::Add(ParticleEffect& effect) { AddTo(effects_, effect); }
void RenderWorld::Remove(ParticleEffect& effect) { RemoveFrom(effects_, effect); }
void RenderWorld::Add(Trail& trail) { AddTo(trails_, trail); }
void RenderWorld::Remove(Trail& trail) { RemoveFrom(trails_, trail); }
void RenderWorld::Add(Silhouette& silhouette) { AddTo(silhouettes_, silhouette); }
void RenderWorld::Remove(Silhouette& silhouette) { RemoveFrom(silhouettes_, silhouette); }
void RenderWorld::Add(SceneryMotion& motion) { AddTo(motions_, motion); }
void RenderWorld::Remove(SceneryMotion& motion) { RemoveFrom(motions_, motion); }

RenderWorld& RenderWorld::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "render data used with no world alive");
  return world->GetSystem<RenderWorld>();
}

}  // namespace engine
