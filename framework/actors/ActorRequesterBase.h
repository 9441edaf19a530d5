#pragma once
// ActorRequesterBase / ActorRequester: the customer spawner. From one frame after start, every `waitTime`
// seconds it creates at most one copy of `actorPrefab` under `spawnTransform` and hands it to one of the
// listed life cycles that wants a customer (chosen at random among them). `spawnTransform`'s child count is
// the number of live customers, capped by `actorLimit` (-1: no cap). With no life cycle asking, it only
// waits. Ownership: the scene owns the spawned actors; the life cycles list themselves here while enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"
#include "framework/actors/ActorBase.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorLifeCycleBase;

class ActorRequesterBase : public engine::Component {
 public:
  engine::TemplateRef<ActorBase> actorPrefab;     // editor
  engine::Ref<engine::SceneNode> spawnTransform;  // editor
  std::vector<engine::Ref<ActorLifeCycleBase>> actorLifeCycles;
  float waitTime = 1.0f;  // seconds
  int actorLimit = -1;

  // Virtual operations: the start hook, which starts the spawn loop.
  void Start() override;

  static void Register(engine::TypeRegistry& types);

 protected:
  engine::Routine SpawnCR();

 private:
  std::vector<ActorLifeCycleBase*> requesting_;
};

class ActorRequester : public ActorRequesterBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
