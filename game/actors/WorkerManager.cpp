/*
 * Hires a worker for a building, dispatches queued workers and defines the work of each trade.
 * LifeCycle pulls an idle worker, records it in crew_ and starts on it the routine that Work
 * selects by type. A woodcutter, miner or carrier routine ends either in GoIdle, which queues the
 * worker for the next dispatch, or in Restart, which begins the work again without passing through
 * the queue. Since the work runs on the worker and not on the manager, crew_ is what lets the
 * manager stop it.
 */
#include "game/actors/WorkerManager.h"

#include <algorithm>

#include "config/ConfigurableExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/player/InteractableBase.h"
#include "game/production/ProductAllocatorTarn.h"

namespace isles {

namespace {

// A worker without a container neither holds anything nor has room, so the gathering loops are
// skipped and it goes idle.
bool Holds(WorkerAI& worker) { return worker.container && worker.container->productCount() > 0; }
bool HasRoom(WorkerAI& worker) { return worker.container && worker.container->Available(); }

// Finishes at once, so Work has a routine to return even when there is nothing to do.
engine::Routine Nothing() { co_return; }

}  // namespace

void WorkerManager::Start() {
  WorkerAI* hired = ConfigurableExtensions::MoxaInstantiate(*this, workerAIPrefab, workerSpawnPoint.Get());
  if (hired != nullptr) {
    if (type != WorkerType::Banker) hired->owner = this;
    if (idleQueue) idleQueue->Add(*hired);
  } else {
    engine::Log::Warning("actors", GetNode().GetName() + " has no worker to hire");
  }
  StartRoutine(LifeCycle());
}

// The work routines use this manager's members while running on the workers, so they must stop
// before the manager goes. Workers already destroyed have empty Refs and are skipped.
void WorkerManager::OnDestroy() {
  for (const engine::Ref<WorkerAI>& worker : crew_) {
    if (worker) worker->StopAllRoutines();
  }
  crew_.clear();
}

void WorkerManager::WorkerActivate(WorkerAI& _worker) {
  if (idleQueue) idleQueue->Add(_worker);
  // Each call adds a loop beside the one from Start: after two rescues three loops run, and up to
  // three workers can leave per interval.
  StartRoutine(LifeCycle());
}

engine::Routine WorkerManager::LifeCycle() {
  for (;;) {
    // A building without a stockpile counts as having room. When the stockpile is full nobody is
    // pulled, so idle workers keep their place in the queue.
    if (!stockPileContainer || stockPileContainer->Available()) {
      if (WorkerAI* worker = FindAvailableWorker()) {
        // Recorded before the work starts, so OnDestroy can reach every worker dispatched here.
        Remember(*worker);
        worker->StartRoutine(Work(worker));
      }
      co_await engine::Wait::Seconds(kDispatchSeconds);
    } else {
      co_await engine::Wait::Seconds(kStockpileFullSeconds);
    }
  }
}

WorkerAI* WorkerManager::FindAvailableWorker() {
  if (!idleQueue || !idleQueue->CanPull(false)) return nullptr;
  return dynamic_cast<WorkerAI*>(idleQueue->Pull());
}

// Not a coroutine itself: it reads type at the moment of the call and returns the matching
// routine, which the caller must start on the worker.
engine::Routine WorkerManager::Work(engine::Ref<WorkerAI> worker) {
  if (!worker) return Nothing();
  switch (type) {
    case WorkerType::Banker: return Nothing();
    case WorkerType::Woodcutter: return WorkWoodcutter(*worker);
    case WorkerType::StoneMiner: return WorkStoneMiner(*worker);
    case WorkerType::PlankFactory:
    case WorkerType::BrickFactory:
    case WorkerType::Warehouse: return WorkCarrier(*worker);
  }
  return Nothing();
}

std::string WorkerManager::WantedProductName() const {
  switch (type) {
    case WorkerType::PlankFactory: return "Log";
    case WorkerType::BrickFactory: return "Stone";
    case WorkerType::Warehouse:
      // A warehouse fetches whatever its ProductAllocatorTarn lists first, so the order of those
      // definitions decides what its carriers look for.
      if (const auto* tarn = GetNode().GetComponentInChildren<ProductAllocatorTarn>()) {
        if (!tarn->definitions.empty() && tarn->definitions.front()) return tarn->definitions.front()->GetName();
      }
      return {};
    default: return {};
  }
}

// The work routines hold the worker by reference: they run on it, so they end before it goes.

engine::Routine WorkerManager::WorkWoodcutter(WorkerAI& worker) {
  worker.HideZZZ();
  // Delivers a leftover load first. If a worker brings 5 items and the stockpile takes only 3,
  // Unload stops with 2 in hand and the worker goes idle; the next dispatch comes through here
  // with those 2.
  if (Holds(worker)) {
    co_await worker.StartRoutine(GoToStockpile(worker));
    co_await worker.StartRoutine(Unload(worker));
    GoIdle(worker);
    co_return;
  }
  // One trip can visit several trees. With room for 10 and trees giving 4 each, the load goes 4,
  // 8, and the third tree fills it with 2.
  while (HasRoom(worker)) {
    worker.FindAvailableTree();
    if (!worker.producer || !worker.isActive) {
      co_await engine::Wait::Seconds(kRetrySeconds);
      Restart(worker);
      co_return;
    }
    co_await worker.StartRoutine(WorkNode(worker, "Chop"));
    // The tree may have vanished or run out by the time the walk ends; the loop then searches
    // again instead of gathering.
    if (!worker.producer || !worker.producer->Available()) continue;
    co_await worker.StartRoutine(Gather(worker));
  }
  co_await worker.StartRoutine(GoToStockpile(worker));
  co_await worker.StartRoutine(Unload(worker));
  GoIdle(worker);
  // A full load can leave wood on the last tree. Searches skip busy nodes, so without this release
  // nobody would be sent to the rest.
  if (worker.producer) worker.producer->isBusy = false;
  worker.producer = nullptr;
}

engine::Routine WorkerManager::WorkStoneMiner(WorkerAI& worker) {
  worker.HideZZZ();
  // A miner works one rock per trip and delivers what it got, full or not.
  worker.FindAvailableStone();
  if (!worker.producer || !worker.isActive) {
    co_await engine::Wait::Seconds(kRetrySeconds);
    Restart(worker);
    co_return;
  }
  co_await worker.StartRoutine(WorkNode(worker, "Mine"));
  co_await worker.StartRoutine(Gather(worker));
  co_await worker.StartRoutine(GoToStockpile(worker));
  co_await worker.StartRoutine(Unload(worker));
  GoIdle(worker);
  // The rock stays claimed until it regrows, so no one else walks up to what is left of it.
  worker.producer = nullptr;
}

engine::Routine WorkerManager::WorkCarrier(WorkerAI& worker) {
  worker.HideZZZ();
  if (Holds(worker)) {
    co_await worker.StartRoutine(GoToStockpile(worker));
    co_await worker.StartRoutine(Unload(worker));
    GoIdle(worker);
    co_return;
  }
  const std::string wanted = WantedProductName();
  while (HasRoom(worker)) {
    worker.FindAvailableStorage(wanted, stockPileContainer.Get());
    ProductContainer* source = worker.stockPileContainerSource.Get();
    const bool stockpileHasRoom = !stockPileContainer || stockPileContainer->Available();
    // A partial load is not lost here: a carrier with 3 of 5 items that finds no further source
    // waits, restarts, and the Holds branch above delivers the 3.
    if (source == nullptr || source->productCount() == 0 || !stockpileHasRoom) {
      co_await engine::Wait::Seconds(kRetrySeconds);
      Restart(worker);
      co_return;
    }
    co_await worker.StartRoutine(FetchFromSource(worker));
  }
  co_await worker.StartRoutine(GoToStockpile(worker));
  co_await worker.StartRoutine(Unload(worker));
  GoIdle(worker);
}

engine::Routine WorkerManager::GoToStockpile(WorkerAI& worker) {
  // A stroke cut short by a full load ends here, before the walk, not at the clip's next event.
  worker.EndStroke();
  if (!stockPileContainer) co_return;
  co_await worker.Walk(stockPileContainer->GetNode().GetPosition(), "Walk", "Idle", false);
}

engine::Routine WorkerManager::Unload(WorkerAI& worker) {
  // Room is tested again before each item, because other workers may fill the stockpile during the
  // pause.
  while (Holds(worker) && stockPileContainer && stockPileContainer->Available()) {
    // Takes the last item, so 3 items leave as index 2, 1, 0 and those remaining keep their
    // positions.
    ProductItem* item = worker.container->UseProduct(worker.container->productCount() - 1, &worker.GetNode());
    // Leaving the loop matters: repeating without reaching the wait below would never give control
    // back.
    if (item == nullptr) break;
    stockPileContainer->Pull(*item, &worker.GetNode());
    co_await engine::Wait::Seconds(kMoveSeconds);
  }
}

// The trigger is taken by value so that the routine owns its text while suspended; a reference
// could outlive the caller's temporary string.
engine::Routine WorkerManager::WorkNode(WorkerAI& worker, std::string trigger) {
  InteractableBase* node = worker.producer.Get();
  if (node == nullptr) co_return;
  // Claimed before the walk, so a search by another worker during the approach passes over this
  // node.
  node->isBusy = true;
  const engine::SceneNode& spot = node->workerPoint ? *node->workerPoint : node->GetNode();
  co_await worker.Walk(spot.GetPosition(), "Walk", trigger, false);
}

engine::Routine WorkerManager::Gather(WorkerAI& worker) {
  if (!worker.producer) co_return;
  engine::Tweens::LookAt(worker.GetNode(), worker.producer->GetNode().GetPosition(), kTurnSeconds);
  co_await engine::Wait::NextFrame();
  // Only waits; the items arrive through the clip's Hit events. It captures Refs, so a container
  // or node destroyed meanwhile ends the wait, just as a full load or an exhausted node does.
  co_await engine::Wait::Until([container = worker.container, node = worker.producer] {
    return !container || !container->Available() || !node || !node->Available();
  });
  co_await engine::Wait::Seconds(kAfterGatherSeconds);
}

engine::Routine WorkerManager::FetchFromSource(WorkerAI& worker) {
  // The source must be set on entry, which WorkCarrier checks. The local Ref is tested again on
  // each pass, since the storage can disappear or be emptied by others during the walk and the
  // pauses.
  engine::Ref<ProductContainer> source = worker.stockPileContainerSource;
  co_await worker.Walk(source->GetNode().GetPosition(), "Walk", "Idle", false);
  while (HasRoom(worker) && source && source->productCount() > 0) {
    ProductItem* item = source->UseProduct(source->productCount() - 1, &worker.GetNode());
    if (item == nullptr) break;
    worker.container->Pull(*item, &worker.GetNode());
    co_await engine::Wait::Seconds(kMoveSeconds);
  }
}

// Call this as the work ends: once queued, the worker can be dispatched again, and a routine still
// moving it would compete with the new one.
void WorkerManager::GoIdle(WorkerAI& worker) {
  worker.ShowZZZ();
  if (idleQueue) idleQueue->Add(worker);
}

// The calling routine has to return right afterwards, or two work routines would run on the same
// worker.
void WorkerManager::Restart(WorkerAI& worker) { worker.StartRoutine(Work(&worker)); }

void WorkerManager::Remember(WorkerAI& worker) {
  // A worker is dispatched many times but needs one entry; without this test crew_ would grow with
  // every trip.
  const bool known = std::any_of(crew_.begin(), crew_.end(),
                                 [&worker](const engine::Ref<WorkerAI>& member) { return member == &worker; });
  if (!known) crew_.emplace_back(&worker);
}

void WorkerManager::Register(engine::TypeRegistry& types) {
  // The enum is registered first because the type field below depends on it.
  types.EnumType<WorkerType>("WorkerType")
      .Value("Woodcutter", WorkerType::Woodcutter)
      .Value("PlankFactory", WorkerType::PlankFactory)
      .Value("Banker", WorkerType::Banker)
      .Value("StoneMiner", WorkerType::StoneMiner)
      .Value("Warehouse", WorkerType::Warehouse)
      .Value("BrickFactory", WorkerType::BrickFactory);
  types.ComponentClass<WorkerManager>("WorkerManager")
      .Configurable()
      .Field("type", &WorkerManager::type)
      .Field("workerAIPrefab", &WorkerManager::workerAIPrefab)
      .Field("stockPileContainer", &WorkerManager::stockPileContainer)
      .Field("idleQueue", &WorkerManager::idleQueue)
      .Field("workerSpawnPoint", &WorkerManager::workerSpawnPoint);
}

}  // namespace isles
