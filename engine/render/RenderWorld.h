#pragma once
// RenderWorld: the drawable things of one world — every enabled MeshRenderer, ParticleEffect, Trail and
// Silhouette and SceneryMotion on an active node — so that the front end draws without walking the scene. Components add and remove
// themselves as they are enabled and disabled; the lists are unordered. Made on first use by
// World::GetSystem<RenderWorld>(); it runs at no stage.
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleEffect;
class SceneryMotion;
class Silhouette;
class Trail;

class RenderWorld final : public WorldSystem {
 public:
  explicit RenderWorld(World& world) {}
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  static RenderWorld& Current();

  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  const std::vector<ParticleEffect*>& Effects() const { return effects_; }
  const std::vector<Trail*>& Trails() const { return trails_; }
  const std::vector<Silhouette*>& Silhouettes() const { return silhouettes_; }
  const std::vector<SceneryMotion*>& Motions() const { return motions_; }

  bool RunsAt(FrameStage) const override { return false; }
  void Step(FrameStage, float) override {}

 private:
  friend class MeshRenderer;
  friend class ParticleEffect;
  friend class Trail;
  friend class Silhouette;
  friend class SceneryMotion;
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T& item);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  void Add(Trail& trail);
  void Remove(Trail& trail);
  void Add(Silhouette& silhouette);
  void Remove(Silhouette& silhouette);
  void Add(SceneryMotion& motion);
  void Remove(SceneryMotion& motion);

  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleEffect*> effects_;
  std::vector<Trail*> trails_;
  std::vector<Silhouette*> silhouettes_;
  std::vector<SceneryMotion*> motions_;
};

}  // namespace engine
