#pragma once
// WorkerManager: the crew of hired workers of one building. It owns the building's delivery container (the
// stockpile), an idle queue where workers wait between jobs, and one kind of work (WorkerType). At start it
// hires the first worker from `workerAIPrefab` under `workerSpawnPoint`; rescued workers join through
// WorkerActivate. Every dispatch loop takes the settled head of the idle queue once a second, while the
// stockpile has room, and starts the work routine on it; a full stockpile pauses the loop in 3 s steps.
// Each WorkerActivate starts one more loop, so n rescued workers make n + 1 loops.
//
// The work routine runs on the worker (it ends with the worker, and a restart replaces it); it walks to its
// target, gathers, brings everything to the stockpile one product every 0.1 s and queues the worker again.
// Woodcutters move from tree to tree until they are full, stone miners deliver after every rock, carriers
// ("PlankFactory", "BrickFactory", "Warehouse") fetch from the nearest storage that offers their product.
// Seconds of scaled time. The scene owns workers, queue and stockpile; the manager keeps Refs, and stops the
// routines it started on its workers when it goes away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerType.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorQueue;
class ProductContainer;

class WorkerManager : public engine::Component {
 public:
  static constexpr float kDispatchSeconds = 1.0f;
  static constexpr float kStockpileFullSeconds = 3.0f;
  static constexpr float kRetrySeconds = 2.0f;
  static constexpr float kMoveSeconds = 0.1f;  // one product unloaded or fetched
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kAfterGatherSeconds = 1.0f;

  // Editor fields.
  WorkerType type = WorkerType::Woodcutter;
  engine::TemplateRef<WorkerAI> workerAIPrefab;
  engine::Ref<ProductContainer> stockPileContainer;  // may be absent
  engine::Ref<ActorQueue> idleQueue;
  engine::Ref<engine::SceneNode> workerSpawnPoint;

  // Hires the first worker and starts the first dispatch loop.
  void Start() override;
  void OnDestroy() override;

  // Queues `_worker` and starts one more dispatch loop.
  void WorkerActivate(WorkerAI& _worker);
  engine::Routine LifeCycle();
  // The settled head of the idle queue, pulled; null when the head is not settled or not a worker.
  WorkerAI* FindAvailableWorker();
  engine::Routine Work(engine::Ref<WorkerAI> worker);

  // The product a carrier of this building fetches; empty for the other kinds.
  std::string WantedProductName() const;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine WorkWoodcutter(WorkerAI& worker);
  engine::Routine WorkStoneMiner(WorkerAI& worker);
  engine::Routine WorkCarrier(WorkerAI& worker);
  // Shared steps; each runs on the worker and is awaited by the work routine.
  engine::Routine GoToStockpile(WorkerAI& worker);
  engine::Routine Unload(WorkerAI& worker);
  engine::Routine WorkNode(WorkerAI& worker, std::string trigger);
  engine::Routine Gather(WorkerAI& worker);
  engine::Routine FetchFromSource(WorkerAI& worker);
  void GoIdle(WorkerAI& worker);
  void Restart(WorkerAI& worker);
  void Remember(WorkerAI& worker);

  std::vector<engine::Ref<WorkerAI>> crew_;  // workers this manager started routines on
};

}  // namespace isles
