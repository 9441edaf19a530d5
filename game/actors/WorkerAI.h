#pragma once
// WorkerAI: a hired character bound to one building's WorkerManager. It chops or mines the resource node in
// `producer`, or empties the storage in `stockPileContainerSource`, and carries what it gathered in its own
// container (ActorBase::container, a ProductContainerRig so that resource nodes can throw into it). The work
// itself is the manager's routine running on this actor (WorkerManager.h); this class holds the worker's
// state, the animation-event operations and the target searches.
//
// Target searches pick the candidate nearest to the worker (3D distance, the earlier one in scene order on a
// tie) and leave their field as it was when nothing qualifies. They walk the scene's active components, into
// a buffer kept on the worker, so a search allocates nothing once the buffer has grown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/actors/ActorBase.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorSupplyJobBase;
class InteractableBase;
class MainResource;
class ProductContainer;
class ProductContainerBase;
class WorkerManager;

class WorkerAI : public ActorBase {
 public:
  engine::Ref<WorkerManager> owner;
  engine::Ref<InteractableBase> producer;  // the tree or rock being worked
  bool isActive = true;                    // may work resource nodes; carriers ignore it
  engine::Ref<engine::SceneNode> axeTrail;
  engine::Ref<engine::SceneNode> pickaxeTrail;
  // The tool as the worker carries it between strokes; put away while a stroke (a trail) shows. Optional.
  engine::Ref<engine::SceneNode> restingTool;
  engine::Ref<engine::SceneNode> zzz;                      // sleep marker
  engine::Ref<ProductContainer> stockPileContainerSource;  // the storage a carrier empties

  // Animation events of the "Chop" and "Mine" clips.
  void ShowAxeTrail();
  void HideAxeTrail();
  void ShowPickaxeTrail();
  void HidePickaxeTrail();
  // Puts any stroke away and the resting tool back, whatever the clip was doing.
  void EndStroke();
  // The moment of impact: the resource node in `producer` takes one hit from this worker's stack.
  void Hit();
  void SwingSFX() {}

  void ShowZZZ();
  void HideZZZ();

  // Nearest active, available, unclaimed tree ("Log") or rock ("Stone") into `producer`.
  void FindAvailableTree();
  void FindAvailableStone();
  // Nearest active supply job that has something, whose transfer point's first kind is `productName` and
  // whose container is not `selfContainer`; its container goes into `stockPileContainerSource`.
  void FindAvailableStorage(std::string_view productName, const ProductContainerBase* selfContainer);

  static void Register(engine::TypeRegistry& types);

 private:
  void FindAvailableNode(std::string_view productName);
  static void SetActiveIfSet(const engine::Ref<engine::SceneNode>& node, bool active);

  std::vector<MainResource*> resourceScratch_;
  std::vector<MainResource*> resourceCandidates_;
  std::vector<ActorSupplyJobBase*> jobScratch_;
  std::vector<ActorSupplyJobBase*> jobCandidates_;
};

}  // namespace isles
