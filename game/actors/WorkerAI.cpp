/*
 * Gives a worker its tool visuals, its strike on a resource node and its target searches. The
 * manager's routine runs a search, reads the target from producer or stockPileContainerSource and
 * walks there; the clip's events then toggle the trails and call Hit, which passes the worker's
 * own rig to the resource. The searches share one pattern: collect into a scratch vector, filter
 * into a candidate vector, take the closest.
 */
#include "game/actors/WorkerAI.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/core/ComponentDirectory.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/TransformExtensions.h"
#include "game/actors/WorkerManager.h"
#include "game/player/MainResource.h"

namespace isles {

namespace {

// A missing definition matches nothing, and the comparison is exact, so "log" would not find
// "Log".
bool NamedAs(const ProductDefinitionBase* definition, std::string_view name) {
  return definition != nullptr && definition->GetName() == name;
}

}  // namespace

// Lets a worker leave out visuals it has no use for, such as a pickaxe trail on a woodcutter.
void WorkerAI::SetActiveIfSet(const engine::Ref<engine::SceneNode>& node, bool active) {
  if (node) node->SetActive(active);
}

void WorkerAI::ShowAxeTrail() {
  SetActiveIfSet(axeTrail, true);
  SetActiveIfSet(restingTool, false);
}
void WorkerAI::HideAxeTrail() {
  SetActiveIfSet(axeTrail, false);
  SetActiveIfSet(restingTool, true);
}
void WorkerAI::ShowPickaxeTrail() {
  SetActiveIfSet(pickaxeTrail, true);
  SetActiveIfSet(restingTool, false);
}
void WorkerAI::HidePickaxeTrail() {
  SetActiveIfSet(pickaxeTrail, false);
  SetActiveIfSet(restingTool, true);
}
// Hides both trails because the caller does not know which clip was interrupted.
void WorkerAI::EndStroke() {
  HideAxeTrail();
  HidePickaxeTrail();
}
void WorkerAI::ShowZZZ() { SetActiveIfSet(zzz, true); }
void WorkerAI::HideZZZ() { SetActiveIfSet(zzz, false); }

// producer may be empty or another kind of interactable when the clip's event arrives; the cast
// then gives null and the stroke has no effect.
void WorkerAI::Hit() {
  auto* resource = dynamic_cast<MainResource*>(producer.Get());
  if (resource == nullptr) return;
  auto* rig = GetNode().GetComponent<ProductContainerRig>();
  if (rig == nullptr) return;
  resource->OnHit(*rig);
}

void WorkerAI::FindAvailableNode(std::string_view productName) {
  resourceScratch_.clear();
  resourceCandidates_.clear();
  GetWorld()->GetSystem<ComponentDirectory<MainResource>>().Collect(resourceScratch_);
  for (MainResource* resource : resourceScratch_) {
    if (!resource->IsActiveAndEnabled()) continue;
    if (!NamedAs(resource->definition.Get(), productName)) continue;
    // isBusy is the claim WorkerManager::WorkNode sets before the walk. With a claimed tree at
    // distance 3, a rock at 5 and a free tree at 8, a search for "Log" returns the tree at 8.
    if (!resource->isAvailable || resource->isBusy) continue;
    resourceCandidates_.push_back(resource);
  }
  if (MainResource* closest = TransformExtensions::GetClosestObject(resourceCandidates_, GetNode().GetPosition())) {
    producer = closest;
  }
}

void WorkerAI::FindAvailableTree() { FindAvailableNode("Log"); }
void WorkerAI::FindAvailableStone() { FindAvailableNode("Stone"); }

void WorkerAI::FindAvailableStorage(std::string_view productName, const ProductContainerBase* selfContainer) {
  jobScratch_.clear();
  jobCandidates_.clear();
  GetWorld()->GetSystem<ComponentDirectory<ActorSupplyJobBase>>().Collect(jobScratch_);
  for (ActorSupplyJobBase* job : jobScratch_) {
    if (!job->IsActiveAndEnabled() || !job->Available()) continue;
    const ProductAllocaterBase* allocater = job->allocater.Get();
    if (allocater == nullptr || allocater->definitions.empty()) continue;
    // Only the first definition counts: a job listing "Plank" and then "Log" is not found by a
    // search for "Log".
    if (!NamedAs(allocater->definitions.front().Get(), productName)) continue;
    const ProductContainer* own = job->GetNode().GetComponent<ProductContainer>();
    // Keeps a carrier from emptying the very stockpile it is meant to fill.
    if (own == selfContainer) continue;
    jobCandidates_.push_back(job);
  }
  if (ActorSupplyJobBase* closest = TransformExtensions::GetClosestObject(jobCandidates_, GetNode().GetPosition())) {
    stockPileContainerSource = closest->GetNode().GetComponent<ProductContainer>();
  }
}

void WorkerAI::Register(engine::TypeRegistry& types) {
  // The strings are the names by which these members are reached from outside the code, so
  // renaming one can break a link without any compile error.
  types.ComponentClass<WorkerAI>("WorkerAI")
      .Base<ActorBase>()
      .Field("owner", &WorkerAI::owner)
      .Field("producer", &WorkerAI::producer)
      .Field("isActive", &WorkerAI::isActive)
      .Field("axeTrail", &WorkerAI::axeTrail)
      .Field("pickaxeTrail", &WorkerAI::pickaxeTrail)
      .Field("restingTool", &WorkerAI::restingTool)
      .Field("zzz", &WorkerAI::zzz)
      .Field("stockPileContainerSource", &WorkerAI::stockPileContainerSource)
      .Method("ShowAxeTrail", &WorkerAI::ShowAxeTrail)
      .Method("HideAxeTrail", &WorkerAI::HideAxeTrail)
      .Method("ShowPickaxeTrail", &WorkerAI::ShowPickaxeTrail)
      .Method("HidePickaxeTrail", &WorkerAI::HidePickaxeTrail)
      .Method("Hit", &WorkerAI::Hit)
      .Method("SwingSFX", &WorkerAI::SwingSFX)
      .Method("ShowZZZ", &WorkerAI::ShowZZZ)
      .Method("HideZZZ", &WorkerAI::HideZZZ)
      .Method("FindAvailableTree", &WorkerAI::FindAvailableTree)
      .Method("FindAvailableStone", &WorkerAI::FindAvailableStone);
}

}  // namespace isles
