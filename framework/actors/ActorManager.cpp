/*
 * Runs employees through fetching, delivering and waiting. The pairing loop of the base class sets
 * an employee's demandJob and starts ActorLifeCycleCR on it; that has GetProducts load the
 * container when nothing wanted is carried, walks to the job and keeps the transfer active until
 * it is done. demandJob is the state the steps share: after walks and fetches the routines compare
 * it with the job they began with and end if it differs. Every way out without a further job goes
 * through Release, which sends the employee to the line.
 */
#include "framework/actors/ActorManager.h"

#include <algorithm>
#include <optional>

#include "config/ConfigurableExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/Actor.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/core/ListExtensions.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

namespace {

constexpr const char* kWalk = "Walk";
constexpr const char* kIdle = "Idle";

// An unset spot gives nullopt, which callers can tell apart from a real spot at the origin.
std::optional<engine::Vec3> SpotOf(engine::SceneNode* spot) {
  if (spot == nullptr) return std::nullopt;
  return spot->GetPosition();
}

// Whether some product the employee carries passes the job's product test.
bool AcceptsSomeOf(ActorDemandJobBase& job, const ProductContainerBase& carried) {
  return std::any_of(carried.products.begin(), carried.products.end(), [&job](const engine::Ref<ProductItem>& item) {
    return item && item->definition && job.CheckProductDefinition(item->definition.Get());
  });
}

}  // namespace

// GotoWaitQueue stops all the employee's routines, the calling one included, so callers return
// straight after this. Clearing demandJob makes GetFree offer the employee again while it is still
// walking to the line.
void ActorManager::Release(ActorBase& actor) {
  actor.demandJob = nullptr;
  GotoWaitQueue(actor);
}

engine::Routine ActorManager::ActorLifeCycleCR(engine::Ref<ActorBase> _actor) {
  const engine::Ref<ActorManager> self(this);
  co_await engine::Wait::NextFrame();
  if (!self || !_actor) co_return;

  const engine::Ref<ActorDemandJobBase> demand = _actor->demandJob;
  // The pairing loop starts a life cycle even when no pooled job was available; such an employee
  // just goes to the line.
  if (!demand) {
    Release(*_actor);
    co_return;
  }
  // A job without kinds to deliver cannot be served; treated as bad content rather than read blindly.
  ProductAllocaterBase* point = demand->allocater.Get();
  const engine::Ref<ProductContainerBase> carried = _actor->container;
  if (point == nullptr || point->definitions.empty() || !carried) {
    engine::Log::Warning("actors", "employee '" + _actor->GetNode().GetName() + "' cannot serve demand '" +
                                       demand->GetNode().GetName() +
                                       "': no kinds to deliver or nothing to carry in");
    Release(*_actor);
    co_return;
  }

  engine::Ref<ProductDefinitionBase> requested;
  // A kind already in hand is preferred, in the transfer point's order, so a load left over from
  // an earlier delivery needs no new fetch.
  for (const auto& kind : point->definitions) {
    if (kind && carried->HasProduct(kind.Get())) {
      requested = kind;
      break;
    }
  }
  if (!requested) {
    requested = ListExtensions::GetRandom(point->definitions);
    // The fetch runs on the same employee as this routine, so `_stopAll` must be false: true would
    // cancel the life cycle that awaits it.
    co_await _actor->SetCoroutine(GetProducts(_actor, requested), false);
    // A fetch that found no supply has released the employee; its stop only lands at this routine's next
    // wait.
    if (!self || !_actor || _actor->demandJob != demand) co_return;
  }

  const std::optional<engine::Vec3> spot = demand ? SpotOf(demand->WalkTransform()) : std::nullopt;
  if (!spot) {
    if (demand) engine::Log::Warning("actors", "demand '" + demand->GetNode().GetName() + "' has no walk spot");
    Release(*_actor);
    co_return;
  }
  co_await _actor->Walk(*spot, kWalk, kIdle, false);
  if (!self || !_actor || _actor->demandJob != demand) co_return;
  if (!demand) {
    Release(*_actor);
    co_return;
  }

  demand->Activate(_actor->GetNode());
  // Only the requested kind is watched. Other kinds may still be in the container when the loop
  // ends, and the pool search below tries to place them. The references are tested again each
  // frame because the objects may be destroyed during the wait.
  while (demand && carried && requested && carried->HasProduct(requested.Get()) && demand->Available()) {
    co_await engine::Wait::NextFrame();
    if (!self || !_actor) co_return;
  }
  if (demand) demand->Deactivate(_actor->GetNode());
  if (_actor->demandJob != demand) co_return;

  // Takes the first pooled job, in request order, that accepts something carried. With jobs A and
  // B pooled and a load only B accepts, B is assigned and A keeps its place. The job leaves the
  // pool here so that the pairing loop does not hand it out again, and gone entries are erased
  // first because the loop dereferences each one.
  if (carried && carried->productCount() > 0) {
    std::erase_if(demandJobsPool, [](const engine::Ref<ActorDemandJobBase>& job) { return !job; });
    for (auto it = demandJobsPool.begin(); it != demandJobsPool.end(); ++it) {
      if (!AcceptsSomeOf(**it, *carried)) continue;
      _actor->demandJob = *it;
      demandJobsPool.erase(it);
      // The new cycle starts beside this one, which ends on the next line; stopping all routines
      // here would include the one now running.
      _actor->SetCoroutine(ActorLifeCycleCR(_actor), false);
      co_return;
    }
  }
  Release(*_actor);
}

engine::Routine ActorManager::GetProducts(engine::Ref<ActorBase> _actor,
                                          engine::Ref<ProductDefinitionBase> _requestedProduct) {
  const engine::Ref<ActorManager> self(this);
  engine::Ref<ActorSupplyJobBase> supply;
  // The first visit goes to the first matching supply in pool order. Later visits use the shuffled
  // pool and no longer ask for the requested product, so other kinds may be loaded too.
  for (const auto& job : supplyJobsPool) {
    if (job && job->Available() && job->CheckProductDefinition(_requestedProduct.Get())) {
      supply = job;
      break;
    }
  }
  if (!supply) {
    Release(*_actor);
    co_return;
  }
  const engine::Ref<ProductContainerBase> carried = _actor->container;
  // Returns without releasing the employee: its job stands, and the awaiting life cycle carries on
  // from here.
  if (!_requestedProduct || !carried || carried->HasProduct(_requestedProduct.Get())) co_return;
  // The requested product is known to be absent at this point, so a container that takes nothing
  // more is emptied to make room for it.
  if (!carried->Available()) carried->DestroyAllProducts();

  const engine::Ref<ActorDemandJobBase> demand = _actor->demandJob;
  // One supply visit per round, until the container takes no more or no supply is left. An empty
  // container with room for three fills in three visits if each yields one product. Running out of
  // supplies is no failure: the employee delivers what it has.
  for (;;) {
    const std::optional<engine::Vec3> spot = SpotOf(supply->WalkTransform());
    if (!spot) {
      engine::Log::Warning("actors", "supply '" + supply->GetNode().GetName() + "' has no walk spot");
      Release(*_actor);
      co_return;
    }
    co_await _actor->Walk(*spot, kWalk, kIdle, false);
    if (!self || !_actor || _actor->demandJob != demand) co_return;
    if (supply) co_await _actor->SetCoroutine(PullProduct(_actor, supply), false);
    if (!self || !_actor || _actor->demandJob != demand) co_return;

    if (!carried || !carried->Available()) co_return;
    supply = nullptr;
    // There must be no wait inside this loop: the fetches of all employees share the one shuffled
    // list, and another call would refill it during the iteration.
    for (const auto& job : RearrangedJobProducersPool()) {
      if (job && job->GetNode().IsActiveInHierarchy() && job->Available()) {
        supply = job;
        break;
      }
    }
    if (!supply) co_return;
  }
}

// Shuffles a copy, so supplyJobsPool keeps its scene order.
const std::vector<engine::Ref<ActorSupplyJobBase>>& ActorManager::RearrangedJobProducersPool() {
  shuffled_.assign(supplyJobsPool.begin(), supplyJobsPool.end());
  ListExtensions::Shuffle(shuffled_);
  return shuffled_;
}

engine::Routine ActorManager::PullProduct(engine::Ref<ActorBase> _actor, engine::Ref<ActorSupplyJobBase> _supply) {
  const engine::Ref<ProductContainerBase> carried = _actor->container;
  if (!carried || !_supply) co_return;
  // The count taken before activation is the yardstick: starting with 2 products, the loop ends
  // once the container holds 3, or earlier if the supply stops being available.
  const int before = carried->productCount();
  _supply->Activate(_actor->GetNode());
  while (_supply && carried && carried->productCount() <= before && _supply->Available()) {
    co_await engine::Wait::NextFrame();
    if (!_actor) co_return;
  }
  if (_supply) _supply->Deactivate(_actor->GetNode());
}

void ActorManager::GotoWaitQueue(ActorBase& _actor) {
  if (!actorWaitQueue) {
    engine::Log::Warning("actors", "actor manager '" + GetNode().GetName() + "' has no waiting line");
    ActorManagerBase::GotoWaitQueue(_actor);
    return;
  }
  const auto found = std::find(actors.begin(), actors.end(), &_actor);
  // The place is the index in the crew, and forward is made unit length, so the employee at index
  // 3 stands 3 metres from the head and the one at index 0 on it. An actor outside the crew gets
  // place 0, and a zero forward falls back to +z.
  const float place = found != actors.end() ? static_cast<float>(found - actors.begin()) : 0.0f;
  engine::Vec3 forward = actorWaitQueue->Forward();
  const float length = glm::length(forward);
  forward = length > 0.0f ? forward / length : engine::Vec3(0.0f, 0.0f, 1.0f);
  _actor.Walk(actorWaitQueue->GetPosition() + place * forward, kWalk, kIdle, true);
}

Actor* ActorManager::CreateActor() {
  Actor* actor = ConfigurableExtensions::MoxaInstantiate(*this, employeeActorPrefab, actorWaitQueue.Get());
  if (actor == nullptr) return nullptr;
  // Must precede GotoWaitQueue, which looks up the employee's index to find its place in line.
  actors.emplace_back(actor);
  GotoWaitQueue(*actor);
  return actor;
}

void ActorManager::ChangeActorCount(int _level) {
  while (static_cast<int>(actors.size()) < _level) {
    // A failed creation leaves the crew size unchanged, so without the break the loop would never
    // end.
    if (CreateActor() == nullptr) break;
  }
}

void ActorManager::ChangeActorCapacity(int _level) { currentActorCapacity = _level; }

void ActorManager::ChangeActorSpeed(int _level) {
  currentActorSpeed = _level;
  // Level 0 gives 3.5, and level 2 gives (2 * 20 / 100 + 1) * 3.5 = 4.9 metres per second.
  const float speed = (static_cast<float>(_level) * kSpeedStepPercent / 100.0f + 1.0f) * kBaseSpeed;
  for (const auto& actor : actors) {
    if (actor && actor->agent) actor->agent->speed = speed;
  }
}

void ActorManager::Register(engine::TypeRegistry& types) {
  // The level operations are callable by name, but without a mark on the class the upgrade mechanism
  // passes this component by.
  types.ComponentClass<ActorManager>("ActorManager")
      .Base<ActorManagerBase>()
      .Field("employeeActorPrefab", &ActorManager::employeeActorPrefab)
      .Field("currentActorCapacity", &ActorManager::currentActorCapacity)
      .Field("currentActorSpeed", &ActorManager::currentActorSpeed)
      .Method("ChangeActorCount", &ActorManager::ChangeActorCount)
      .Method("ChangeActorCapacity", &ActorManager::ChangeActorCapacity)
      .Method("ChangeActorSpeed", &ActorManager::ChangeActorSpeed);
}

}  // namespace isles
