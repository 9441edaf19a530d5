/*
 * Builds the actors, transfer points and managers that the actor tests run on, entirely in code.
 * The constructor registers the game types first, then builds a floor mesh and parses a
 * controller, throwing if either fails. Actors and points are put together on inactive nodes and
 * switched on once their components are in place, and products are added only after that. Products
 * come from definitions that Kind looks up by name. Tests then let game time run through
 * StepUntil.
 */
#include "tests/framework/actors/ActorTestScene.h"

#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "game/GameTypes.h"

namespace actortest {

namespace {

// The Carry layer starts at weight 0 and has index 1, so a test can watch that weight change when
// an actor picks something up.
constexpr const char* kController = R"({
  "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Idle", "type": "trigger"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Carry", "length": 1, "loop": true}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]},
             {"name": "Carry", "weight": 0, "states": [{"name": "Carry", "clip": "Carry"}]}]})";

}  // namespace

ActorScene::ActorScene() : shop(CreateNode("Shop")) {
  engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
  engine::NavBuildInput floor;
  floor.planes.push_back({Vec3(0.0f), engine::Vec2(80.0f, 80.0f)});
  if (!World().GetSystem<engine::NavigationSystem>().BuildMesh(floor, {}))
    throw std::runtime_error("the navigation mesh did not build");
  std::string error;
  controller = engine::AnimationControllerAsset::FromJsonText(kController, error);
  if (controller == nullptr) throw std::runtime_error("the test controller does not load: " + error);
  shop.AddComponent<isles::ShopBase>();
}

// Throws on an unknown name, so callers can dereference the result without a check.
isles::ProductDefinition* ActorScene::Kind(std::string_view name) {
  engine::Ref<isles::ProductDefinition> kind = engine::Resources::Load<isles::ProductDefinition>(name);
  if (!kind) throw std::runtime_error("no product definition " + std::string(name));
  return kind.Get();
}

// Generates a separate item on each pass, parented to the container's node before the container
// pulls it in. A count of 0 adds nothing.
void ActorScene::Give(isles::ProductContainerBase& container, std::string_view kind, int count) {
  for (int i = 0; i < count; ++i) container.Pull(*Kind(kind)->Generate(&container.GetNode()), nullptr);
}

// Empty slots and items without a definition are skipped: two matching items and one null entry
// count as 2.
int ActorScene::Count(isles::ProductContainerBase& container, std::string_view kind) {
  int count = 0;
  for (const auto& item : container.products)
    count += item && item->definition && item->definition->GetName() == kind ? 1 : 0;
  return count;
}

// First half of MakeActor, which adds the actor component between this call and FinishActor. The
// node is returned still inactive.
SceneNode& ActorScene::BeginActor(const std::string& name, const Vec3& at, int capacity, SceneNode* parent) {
  // Built inactive so that the creation hook finds every collaborator, as when a template is copied.
  SceneNode& node = CreateNode(name, parent);
  node.SetActive(false);
  node.SetPosition(at);
  node.AddComponent<engine::NavigationAgent>();
  node.AddComponent<engine::AnimationController>().SetController(controller.get());
  // Only -2 means no container. Any other value, -1 included, goes to the sequencer unchanged.
  if (capacity != -2) {
    node.AddComponent<isles::CarryProductSequencer>().capactiy = capacity;
    node.AddComponent<isles::ProductContainer>();
  }
  return node;
}

// Activation comes before filling, so the container has been through its creation hook when the
// first product arrives. An actor made with capacity -2 has no container, and its contents are
// ignored.
void ActorScene::FinishActor(SceneNode& node, const std::vector<std::string>& contents) {
  node.SetActive(true);
  if (auto* container = node.GetComponent<isles::ProductContainerBase>())
    for (const std::string& kind : contents) Give(*container, kind);
}

isles::ProductAllocater& ActorScene::MakePoint(const std::string& name, const Vec3& at, const JobPlan& plan) {
  SceneNode& node = CreateNode(name, &shop);
  node.SetActive(false);
  node.SetPosition(at);
  SceneNode& spot = CreateNode("Spot", &node);
  spot.SetLocalPosition(Vec3(0.0f, 0.0f, -1.0f));
  if (plan.capacity != -2) {
    node.AddComponent<isles::SimpleProductContainerSequencer>().capactiy = plan.capacity;
    node.AddComponent<isles::ProductContainer>();
  }
  // Both jobs share one spot, so a point with demand and supply sends its actors to the same
  // place.
  if (plan.demand) node.AddComponent<isles::ActorDemandJob>().walkTransform = &spot;
  if (plan.supply) node.AddComponent<isles::ActorSupplyJob>().walkTransform = &spot;
  auto& point = node.AddComponent<isles::ProductAllocater>();
  for (const std::string& kind : plan.definitions) point.definitions.emplace_back(Kind(kind));
  // point.container is not assigned in this method, so it is read only after activation, and a
  // point without a container skips the filling.
  node.SetActive(true);
  if (point.container)
    for (const std::string& kind : plan.contents) Give(*point.container, kind);
  return point;
}

// Needs a point made with plan.demand set, as the job is dereferenced unchecked; SupplyOf needs
// plan.supply in the same way.
isles::ActorDemandJob& ActorScene::DemandOf(isles::ProductAllocater& point) {
  return *point.GetNode().GetComponent<isles::ActorDemandJob>();
}

isles::ActorSupplyJob& ActorScene::SupplyOf(isles::ProductAllocater& point) {
  return *point.GetNode().GetComponent<isles::ActorSupplyJob>();
}

isles::ProductContainerBase& ActorScene::ContainerOf(SceneNode& node) {
  return *node.GetComponent<isles::ProductContainerBase>();
}

isles::ActorManager& ActorScene::MakeManager(const std::vector<std::string>& kinds, const Vec3& lineAt) {
  SceneNode& node = CreateNode("Crew", &shop);
  SceneNode& line = CreateNode("Line", &node);
  line.SetPosition(lineAt);
  // A quarter turn about y carries the node's +z axis onto +x, the direction in which the line is
  // to run.
  line.SetRotation(engine::QuatFromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
  auto& manager = node.AddComponent<isles::ActorManager>();
  manager.actorWaitQueue = &line;
  for (const std::string& kind : kinds) manager.productDefinitions.emplace_back(Kind(kind));
  return manager;
}

// Tests the condition before each frame, so one that already holds costs no frame. The check after
// the loop catches a condition met by the very last frame.
bool ActorScene::StepUntil(const std::function<bool()>& done, double seconds) {
  const double end = Now() + seconds;
  while (Now() < end) {
    if (done()) return true;
    StepFrame();
  }
  return done();
}

double ActorScene::Now() { return World().GetTime().time; }

}  // namespace actortest
