/*
 * Builds small shop scenes for the transfer tests and records what a progress label is told to do.
 * MakePoint turns a PointPlan into a live transfer point, using AddContainer and Fill for its
 * stock, while MakeInteractor makes the node on the other side of a transfer. The fixture owns the
 * product kinds and their templates in two vectors, and scene objects refer to them by plain
 * address. RecordingProgressCanvas notes each start and stop, then passes it to the base class so
 * that rings behave as usual.
 */
#include "tests/framework/core/TransferTestScene.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SimpleProductContainerSequencer.h"

namespace transfertest {

using engine::SceneNode;
using isles::ProductContainerBase;
using isles::ProductDefinition;

void RecordingProgressCanvas::StartProgress(SceneNode& container, float duration) {
  started.push_back(&container);
  ProductProgressCanvas::StartProgress(container, duration);
}

void RecordingProgressCanvas::StopProgress(SceneNode& container, bool anim) {
  engine::ImageElement* ring = RingOf(container);
  // The fill is read before the base class handles the stop, because afterwards the ring may be
  // gone or changed.
  stops.push_back({&container, anim, ring != nullptr ? ring->GetFillAmount() : -1.0f});
  ProductProgressCanvas::StopProgress(container, anim);
}

engine::ImageElement* RecordingProgressCanvas::RingOf(SceneNode& key) {
  auto found = containersDict.find(engine::Ref<SceneNode>(key));
  return found != containersDict.end() ? found->second.image.Get() : nullptr;
}

// Members are initialised in declaration order: models and kinds, then log, plank and stone
// through MakeKind, then shop, then this body. MakeKind must therefore not rely on shop or on the
// registration below.
TransferTest::TransferTest() : shop(CreateNode("Shop")) {
  engine::TypeRegistry::Global().Use(&isles::RegisterFrameworkCoreTypes);
  shop.AddComponent<isles::ShopBase>();
}

ProductDefinition& TransferTest::MakeKind(const std::string& name) {
  // Holding each object through a unique_ptr keeps its address fixed when the vectors grow, so
  // log, plank, stone and the prefab pointers stay valid. "Log" yields "LogModel" and "LogIcon".
  models.push_back(std::make_unique<engine::Template>(SceneNode::CreateDetached(name + "Model")));
  kinds.push_back(std::make_unique<ProductDefinition>());
  ProductDefinition& kind = *kinds.back();
  kind.SetName(name);
  kind.icon = name + "Icon";
  kind.productItemPrefab = models.back().get();
  return kind;
}

ProductContainerBase& TransferTest::AddContainer(SceneNode& node, int capacity,
                                                 std::initializer_list<ProductDefinition*> contents) {
  // The capacity is in place before the container is added and filled, as the container takes its
  // limit from the sequencer.
  node.AddComponent<isles::SimpleProductContainerSequencer>().capactiy = capacity;
  ProductContainerBase& container = node.AddComponent<ProductContainerBase>();
  Fill(container, contents);
  return container;
}

void TransferTest::Fill(ProductContainerBase& container, const std::vector<ProductDefinition*>& contents) {
  // Items go in one by one in list order, so a kind listed twice gives two items. Entries must not
  // be null.
  for (ProductDefinition* kind : contents) container.Pull(*kind->Generate(&container.GetNode()), nullptr);
}

isles::ProductAllocater& TransferTest::MakePoint(const PointPlan& plan, const std::string& name, SceneNode* parent) {
  // Built inactive so that every field is set before the creation hooks run, as when a scene loads.
  SceneNode& node = CreateNode(name, parent != nullptr ? parent : &shop);
  node.SetActive(false);
  if (plan.ownCapacity != -2) AddContainer(node, plan.ownCapacity);
  if (plan.demand) node.AddComponent<DemandJob>();
  if (plan.supply) node.AddComponent<SupplyJob>();
  if (plan.progressLabel) {
    SceneNode& labelNode = CreateNode("Progress", &node);
    SceneNode& ringNode = CreateNode("Ring", &labelNode);
    auto& ring = ringNode.AddComponent<engine::ImageElement>();
    ring.GetRectTransform().SetSizeDelta(engine::Vec2(100.0f, 100.0f));
    ring.SetFillAmount(0.5f);
    ringNode.SetActive(false);
    auto& label = labelNode.AddComponent<RecordingProgressCanvas>();
    label.progressImage = &ring;
    label.productImage = &CreateNode("Icon", &labelNode).AddComponent<engine::ImageElement>();
  }
  auto& point = node.AddComponent<isles::ProductAllocater>();
  for (ProductDefinition* kind : plan.definitions) point.definitions.emplace_back(kind);
  node.SetActive(true);
  // Nothing above assigns point.container, so it is tested after activation has run the creation
  // hooks. Without a container, ownContents is ignored.
  if (point.container) Fill(*point.container, plan.ownContents);
  return point;
}

SceneNode& TransferTest::MakeInteractor(const std::string& name, int capacity,
                                        std::initializer_list<ProductDefinition*> contents) {
  SceneNode& node = CreateNode(name);
  AddContainer(node, capacity, contents);
  return node;
}

RecordingProgressCanvas& TransferTest::LabelOf(isles::ProductAllocaterBase& point) {
  // The cast is unchecked: it holds for points built with progressLabel set.
  return static_cast<RecordingProgressCanvas&>(*point.productProgressCanvas);
}

int TransferTest::Count(ProductContainerBase& container, const ProductDefinition& kind) {
  int count = 0;
  // Empty slots are skipped, and kinds are compared by address rather than by name.
  for (const auto& item : container.products) count += item && item->definition.Get() == &kind ? 1 : 0;
  return count;
}

ProductContainerBase& TransferTest::ContainerOf(SceneNode& node) {
  return *node.GetComponent<ProductContainerBase>();
}

double TransferTest::Now() const { return engine::Time::Now(); }

}  // namespace transfertest
