#pragma once
// ProductAllocaterBase: a transfer point. While an interactor (the player, or an actor sent by its job)
// stands at it, one transfer routine per interactor container moves one product per cycle between the
// interactor's container and the point: taking comes before giving, a wait (with a progress ring) comes
// before each move, and a pause of interactDuration ends each cycle.
//
// - Demand side (a drop-off point, it takes): into the point's own `container`, or destroyed when it has
//   none (a sink). Supply side (a pick-up point, it gives): out of the own container, or generated from
//   `definitions` when it has none (a source). Which sides run: the point's demand/supply jobs decide; a
//   point with both serves an interactor carrying a DemanderActorBase only as a giver and one carrying a
//   SupplierActorBase only as a taker.
// - Every move re-checks both containers after its wait: other routines, the player or a converter may have
//   taken the product or filled the room meanwhile. A stopped routine ends at its wait and moves nothing.
// - The routine runs on the interactor's ActorBase when it has one (it ends with the actor), else on this
//   component. Durations in seconds (scaled time).
//
// The point must lie inside a ShopBase: its actor managers that deal in one of `definitions` are kept, get
// the point's supply job in their pools, and are told to drop the point once its own container is full.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorDemandJobBase;
class ActorManagerBase;
class ActorSupplyJobBase;
class ProductContainerBase;
class ProductDefinitionBase;
class ProductProgressCanvasBase;

class ProductAllocaterBase : public engine::Component {
 public:
  // The transfer routine of one interactor container and the component it runs on.
  struct RunningTransfer {
    engine::Ref<engine::Component> runner;
    engine::RoutineHandle routine;
  };

  // Editor fields.
  std::vector<engine::Ref<ProductDefinitionBase>> definitions;  // in order of preference
  float demandDuration = 0.3f;
  float supplyDuration = 0.3f;
  float interactDuration = 0.3f;

  // Found at creation.
  engine::Ref<ProductProgressCanvasBase> productProgressCanvas;
  std::unordered_map<engine::Ref<ProductContainerBase>, RunningTransfer> containersDict;
  engine::Ref<ProductContainerBase> container;
  engine::Ref<ActorDemandJobBase> demandJob;
  engine::Ref<ActorSupplyJobBase> supplyJob;
  std::vector<engine::Ref<ActorManagerBase>> actorManagers;

  // Virtual operations in slot order: the creation hook, Activate, Deactivate, InteractionCR.
  void Awake() override;
  // Starts (or restarts) the transfer routine for the interactor's container; nothing without a container.
  virtual void Activate(engine::SceneNode& interactor);
  // Stops it, removing the interactor's own progress ring at once.
  virtual void Deactivate(engine::SceneNode& interactor);
  // The transfer routine; runs until stopped, or until the interactor is gone.
  virtual engine::Routine InteractionCR(engine::Ref<engine::SceneNode> interactor);

  static void Register(engine::TypeRegistry& types);

 protected:
  // The first of `definitions` that `source` holds unreserved, or null.
  ProductDefinitionBase* FirstKindIn(ProductContainerBase& source) const;
  // The role rule: 1 serve as giver only, -1 as taker only, 0 by the point's own jobs.
  int RoleOf(const engine::SceneNode& interactor) const;
  void StartProgress(engine::SceneNode& key, float duration);
  // Tells the kept actor managers that this point takes no more.
  void ReleaseFromManagers();

 private:
  void FindActorManagers();
};

}  // namespace isles
