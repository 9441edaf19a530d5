/*
 * Moves products between an interactor's container and this point, one timed attempt at a time.
 * Awake finds the parts on and around the node and enrols the point with its shop's managers.
 * Activate then starts InteractionCR for an interactor and notes it in containersDict, where
 * Deactivate finds it again to stop it. The routine chooses a side through RoleOf and a kind
 * through FirstKindIn, waits, checks again and only then touches either stack.
 */
#include "framework/core/ProductAllocaterBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/actors/DemanderActorBase.h"
#include "framework/actors/SupplierActorBase.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ListExtensions.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/ProductProgressCanvasBase.h"

namespace isles {

namespace {

// Kinds match by identity of the definition object, not by name.
bool Contains(const std::vector<engine::Ref<ProductDefinitionBase>>& kinds, const ProductDefinitionBase* kind) {
  return std::any_of(kinds.begin(), kinds.end(), [kind](const auto& k) { return k.Get() == kind; });
}

// A routine has to be stopped on the component that started it, so Activate stores this choice
// beside the handle instead of working it out again later.
engine::Component& RunnerFor(engine::SceneNode& interactor, engine::Component& allocater) {
  if (ActorBase* actor = interactor.GetComponent<ActorBase>()) return *actor;
  return allocater;
}

}  // namespace

void ProductAllocaterBase::Awake() {
  engine::SceneNode& node = GetNode();
  container = node.GetComponent<ProductContainerBase>();
  demandJob = node.GetComponent<ActorDemandJobBase>();
  supplyJob = node.GetComponent<ActorSupplyJobBase>();
  // Inactive nodes included: a label that is hidden for now still gets its rings later.
  productProgressCanvas = node.GetComponentInChildren<ProductProgressCanvasBase>(true);
  if (productProgressCanvas && !definitions.empty())
    productProgressCanvas->SetProductDefiniton(definitions.front().Get());
  // Comes last because it hands supplyJob, looked up above, to the managers' pools.
  FindActorManagers();
}

// Rebuilds the list from scratch. Without a shop it stays empty, and ReleaseFromManagers then has
// no one to tell.
void ProductAllocaterBase::FindActorManagers() {
  actorManagers.clear();
  ShopBase* shop = GetNode().GetComponentInParent<ShopBase>(true);
  if (shop == nullptr) {
    engine::Log::Warning("transfer", "transfer point '" + GetNode().GetName() + "' lies in no shop");
    return;
  }
  std::vector<ActorManagerBase*> managers;
  shop->GetNode().GetComponentsInChildren(managers, true);
  for (ActorManagerBase* manager : managers) {
    const bool dealsInOne = std::any_of(definitions.begin(), definitions.end(), [manager](const auto& kind) {
      // Unset entries are skipped first, or an empty slot here would match an empty slot in the
      // manager's list.
      return kind && Contains(manager->productDefinitions, kind.Get());
    });
    if (!dealsInOne) continue;
    actorManagers.emplace_back(manager);
    if (supplyJob) {
      auto& pool = manager->supplyJobsPool;
      // The search keeps the job in the pool once, even if this runs again or the pool already
      // lists it.
      if (std::find(pool.begin(), pool.end(), supplyJob) == pool.end()) pool.push_back(supplyJob);
    }
  }
}

void ProductAllocaterBase::Activate(engine::SceneNode& interactor) {
  ProductContainerBase* interactorContainer = interactor.GetComponent<ProductContainerBase>();
  if (interactorContainer == nullptr) return;
  engine::Component& runner = RunnerFor(interactor, *this);
  // Records of interactors that are gone (their routine ended with them) would never be removed otherwise.
  std::erase_if(containersDict, [](const auto& entry) { return !entry.first; });
  const engine::Ref<ProductContainerBase> key(interactorContainer);
  // A second Activate for the same container replaces the first routine. Two running side by side
  // would move products at twice the pace. The runner is checked because an actor may be gone
  // while the container still exists.
  if (auto found = containersDict.find(key); found != containersDict.end()) {
    if (found->second.runner) found->second.runner->StopRoutine(found->second.routine);
    containersDict.erase(found);
  }
  const engine::RoutineHandle routine = runner.StartRoutine(InteractionCR(&interactor));
  // Without a valid handle nothing is recorded, so the map holds only routines that can be
  // stopped.
  if (routine) containersDict.emplace(key, RunningTransfer{&runner, routine});
}

void ProductAllocaterBase::Deactivate(engine::SceneNode& interactor) {
  ProductContainerBase* interactorContainer = interactor.GetComponent<ProductContainerBase>();
  if (interactorContainer == nullptr) return;
  auto found = containersDict.find(engine::Ref<ProductContainerBase>(interactorContainer));
  if (found == containersDict.end()) return;
  // Rings of the giving side are keyed by the interactor's container node, so this removes that
  // one and leaves rings keyed by the point or its own container alone.
  if (productProgressCanvas) productProgressCanvas->StopProgress(interactorContainer->GetNode(), true);
  if (found->second.runner) found->second.runner->StopRoutine(found->second.routine);
  containersDict.erase(found);
}

// Each pass makes at most one attempt. With the default durations a move costs 0.3 s of waiting
// plus the 0.3 s pause, so about 0.6 s per product; with nothing to move the stacks are looked at
// every 0.3 s.
engine::Routine ProductAllocaterBase::InteractionCR(engine::Ref<engine::SceneNode> interactor) {
  // On an actor the routine can outlive this point; after every wait it goes on only while the point exists.
  const engine::Ref<ProductAllocaterBase> self(this);
  while (interactor) {
    // Fetched anew in each pass and held as a Ref, so a container destroyed during a wait reads as
    // null afterwards.
    const engine::Ref<ProductContainerBase> other = interactor->GetComponent<ProductContainerBase>();
    const int role = RoleOf(*interactor);
    bool moved = false;

    // RoleOf gives -1 only when both jobs exist, so this side never runs without a demand job.
    // With a demand job alone the role is 0 and the giving side below stays off.
    if (other && ((role == 0 && demandJob) || role == -1)) {
      if (!container) {
        // A sink: the product is used up here.
        if (const engine::Ref<ProductDefinitionBase> kind = FirstKindIn(*other)) {
          StartProgress(GetNode(), demandDuration);
          co_await engine::Wait::Seconds(demandDuration);
          if (!self) co_return;
          if (other && kind && other->HasProduct(kind.Get())) {
            // UseProduct detaches the item and brings the interactor's stack and label up to date;
            // the item is then this routine's to destroy.
            if (ProductItem* item = other->UseProduct(kind.Get(), nullptr)) GetWorld()->Destroy(item->GetNode());
          }
          // Set even when the check after the wait failed: it marks that this pass has used its
          // wait, so the giving side is skipped until the next one.
          moved = true;
        }
      } else if (container->Available()) {
        if (const engine::Ref<ProductDefinitionBase> kind = FirstKindIn(*other)) {
          StartProgress(container->GetNode(), demandDuration);
          co_await engine::Wait::Seconds(demandDuration);
          if (!self) co_return;
          // Another interactor may have filled the last place meanwhile.
          if (other && kind && container && container->Available() && other->HasProduct(kind.Get())) {
            if (ProductItem* item = other->UseProduct(kind.Get(), &container->GetNode()))
              container->Pull(*item, interactor.Get());
          }
          // Tested whether or not this pass moved anything, since another routine may have filled
          // the point during the wait. With capacity 10 and 9 products, the pull that makes 10
          // triggers it.
          if (container && !container->Available()) ReleaseFromManagers();
          moved = true;
        }
      }
    }

    // Giving needs a pass in which taking found nothing to do, and room in the interactor's
    // container before the wait is spent.
    if (!moved && other && ((role == 0 && supplyJob) || role == 1) && other->Available()) {
      if (!container) {
        // A source: products are made on demand.
        if (!definitions.empty()) {
          // The kind is drawn before the wait and kept for this pass; an unset entry may be drawn,
          // which the check after the wait turns into no product.
          const engine::Ref<ProductDefinitionBase> kind = ListExtensions::GetRandom(definitions);
          StartProgress(other->GetNode(), supplyDuration);
          co_await engine::Wait::Seconds(supplyDuration);
          if (!self) co_return;
          if (other && kind && other->Available()) {
            if (ProductItem* item = kind->Generate(&GetNode())) other->Pull(*item, nullptr);
          }
        }
      } else if (const engine::Ref<ProductDefinitionBase> kind = FirstKindIn(*container)) {
        StartProgress(other->GetNode(), supplyDuration);
        co_await engine::Wait::Seconds(supplyDuration);
        if (!self) co_return;
        if (other && kind && container && other->Available() && container->HasProduct(kind.Get())) {
          if (ProductItem* item = container->UseProduct(kind.Get(), &other->GetNode()))
            other->Pull(*item, interactor.Get());
        }
      }
    }

    // Reached in idle passes too. Without it a pass with nothing to move would loop without ever
    // giving up control.
    co_await engine::Wait::Seconds(interactDuration);
    if (!self) co_return;
  }
}

// The order of definitions decides, not the order of the stack: with Log before Plank, a Log is
// chosen even when a Plank lies on top. HasProduct may prune the source and raise its
// StackChanged.
ProductDefinitionBase* ProductAllocaterBase::FirstKindIn(ProductContainerBase& source) const {
  for (const auto& kind : definitions) {
    if (kind && source.HasProduct(kind.Get())) return kind.Get();
  }
  return nullptr;
}

int ProductAllocaterBase::RoleOf(const engine::SceneNode& interactor) const {
  if (!demandJob || !supplyJob) return 0;
  // The demander is tested first, so an interactor carrying both components counts as 1.
  if (interactor.GetComponent<DemanderActorBase>() != nullptr) return 1;
  if (interactor.GetComponent<SupplierActorBase>() != nullptr) return -1;
  return 0;
}

void ProductAllocaterBase::StartProgress(engine::SceneNode& key, float duration) {
  if (productProgressCanvas) productProgressCanvas->StartProgress(key, duration);
}

// Managers are given the node, not this component. Those destroyed since Awake are skipped.
void ProductAllocaterBase::ReleaseFromManagers() {
  for (const auto& manager : actorManagers) {
    if (manager) manager->Remove(&GetNode());
  }
}

void ProductAllocaterBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductAllocaterBase>("ProductAllocaterBase")
      .Field("definitions", &ProductAllocaterBase::definitions)
      .Field("demandDuration", &ProductAllocaterBase::demandDuration)
      .Field("supplyDuration", &ProductAllocaterBase::supplyDuration)
      .Field("interactDuration", &ProductAllocaterBase::interactDuration);
}

}  // namespace isles
