#pragma once
// A small shop for the transfer tests: product kinds Log, Plank and Stone, a ShopBase root, transfer points
// built to order (own container, jobs, a progress label that records its calls) and interactors with
// containers. Containers use SimpleProductContainerSequencer for their capacity.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductProgressCanvas.h"
#include "tests/kit/WorldFixture.h"

namespace transfertest {

// Stand-ins for the actor jobs: the transfer point only asks whether its node carries them.
class DemandJob final : public isles::ActorDemandJobBase {};
class SupplyJob final : public isles::ActorSupplyJobBase {};

// Records every Remove it is told, then does what a manager does.
class RecordingManager final : public isles::ActorManagerBase {
 public:
  std::vector<engine::SceneNode*> removed;
  void Remove(engine::SceneNode* _requester) override {
    removed.push_back(_requester);
    ActorManagerBase::Remove(_requester);
  }
};

// Draws rings like the real label and records how each one ended.
class RecordingProgressCanvas final : public isles::ProductProgressCanvas {
 public:
  struct Stop {
    engine::SceneNode* key;
    bool anim;
    float fillWhenStopped;  // -1 when there was no ring
  };
  std::vector<engine::SceneNode*> started;
  std::vector<Stop> stops;

  void StartProgress(engine::SceneNode& container, float duration) override;
  void StopProgress(engine::SceneNode& container, bool anim) override;
  // The ring shown for `key`, or null.
  engine::ImageElement* RingOf(engine::SceneNode& key);
};

struct PointPlan {
  std::vector<isles::ProductDefinition*> definitions{};
  int ownCapacity = -2;  // -2: no own container
  std::vector<isles::ProductDefinition*> ownContents{};
  bool demand = false;
  bool supply = false;
  bool progressLabel = true;
};

class TransferTest : public testkit::WorldFixture {
 protected:
  TransferTest();

  isles::ProductDefinition& MakeKind(const std::string& name);
  isles::ProductContainerBase& AddContainer(engine::SceneNode& node, int capacity,
                                            std::initializer_list<isles::ProductDefinition*> contents = {});
  void Fill(isles::ProductContainerBase& container, const std::vector<isles::ProductDefinition*>& contents);
  // A transfer point named `name` under `parent` (the shop when null), built as `plan` says.
  isles::ProductAllocater& MakePoint(const PointPlan& plan, const std::string& name = "Point",
                                     engine::SceneNode* parent = nullptr);
  // A node with a container of `capacity` holding `contents`.
  engine::SceneNode& MakeInteractor(const std::string& name, int capacity,
                                    std::initializer_list<isles::ProductDefinition*> contents = {});
  static RecordingProgressCanvas& LabelOf(isles::ProductAllocaterBase& point);

  static int Count(isles::ProductContainerBase& container, const isles::ProductDefinition& kind);
  static isles::ProductContainerBase& ContainerOf(engine::SceneNode& node);
  // Steps frames until `done` holds or `limit` seconds passed; the scaled seconds it took.
  template <class Pred>
  double StepUntil(Pred done, double limit = 10.0) {
    const double start = Now();
    while (!done() && Now() - start < limit) StepFrame();
    return Now() - start;
  }
  double Now() const;

  std::vector<std::unique_ptr<engine::Template>> models;
  std::vector<std::unique_ptr<isles::ProductDefinition>> kinds;
  isles::ProductDefinition& log = MakeKind("Log");
  isles::ProductDefinition& plank = MakeKind("Plank");
  isles::ProductDefinition& stone = MakeKind("Stone");
  engine::SceneNode& shop;
};

}  // namespace transfertest
