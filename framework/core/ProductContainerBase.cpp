/*
 * Keeps the product list, its stored copy, the layout and the label in step. Pull and the
 * UseProduct overloads edit the list first, then call ProductPulled or ProductUsed, which save it,
 * then prune, lay out, raise StackChanged and refresh the label. Saving reads the list, so an edit
 * placed after the hook would not be stored. Load feeds the stored names back through Pull, so
 * restored products take the same path as new ones.
 */
#include "framework/core/ProductContainerBase.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductCapacityCanvasBase.h"
#include "framework/core/ProductContainerSaveData.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

namespace {
constexpr const char* kLogTag = "products";

// Definitions lie at the resources root, so a stored name with a folder in it names none of them.
engine::Ref<ProductDefinitionBase> LoadDefinition(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return nullptr;
  return engine::Resources::Load<ProductDefinitionBase>(name);
}
}  // namespace

ProductContainerSequencerBase* ProductContainerBase::sequencer() {
  // A failed lookup is not remembered: while there is no sequencer each call searches again, so
  // one added later is found.
  if (!mSequencer) mSequencer = GetNode().GetComponent<ProductContainerSequencerBase>();
  return mSequencer.Get();
}

int ProductContainerBase::Capacity() {
  ProductContainerSequencerBase* s = sequencer();
  return s != nullptr ? s->GetCapacity() : 0;
}

// Shows the count as it stands at creation; later changes reach the label through RefreshLabel.
void ProductContainerBase::Awake() {
  productCapacityCanvas = GetNode().GetComponentInChildren<ProductCapacityCanvasBase>(true);
  ProductCapacityCanvasBase* label = productCapacityCanvas.Get();
  if (label == nullptr) return;
  if (auto* allocater = GetNode().GetComponentInParent<ProductAllocaterBase>(true);
      allocater != nullptr && !allocater->definitions.empty()) {
    label->SetProductDefiniton(allocater->definitions.front().Get());
  }
  label->SetText(productCount(), Capacity());
}

// With capacity 5, 3 products and 1 held place, 4 is below 5 and there is room; one more held
// place makes 5 and there is none. Only exactly -1 skips the count, and without a sequencer the
// capacity of 0 leaves no room.
bool ProductContainerBase::Available() {
  const int capacity = Capacity();
  return capacity == -1 || productCount() + heldPlaces() < capacity;
}

// Holding twice for the same product takes two places, since entries are not compared.
bool ProductContainerBase::HoldPlace(ProductItem& onItsWay) {
  if (!Available()) return false;
  mHeld.emplace_back(&onItsWay);
  return true;
}

void ProductContainerBase::ReleasePlace(ProductItem& onItsWay) {
  // Removes every entry of this product, so one call gives back all its places; a product that
  // holds none changes nothing.
  std::erase_if(mHeld, [&onItsWay](const engine::Ref<ProductItem>& e) { return e == &onItsWay; });
}

int ProductContainerBase::heldPlaces() {
  if (mHeld.empty()) return 0;
  // A product destroyed on its way never arrives; its place is free again.
  std::erase_if(mHeld, [](const engine::Ref<ProductItem>& e) { return !e; });
  return static_cast<int>(mHeld.size());
}

// Searches from the top for an item no one has reserved. The mark stays until the item is pulled
// or taken out, and passing null for reservedFor leaves the item free.
ProductItem* ProductContainerBase::ReserveProduct(ProductDefinitionBase* definition,
                                                  engine::SceneNode* reservedFor) {
  // Pruning and the event come before the walk, so a listener that changes the stack cannot
  // invalidate the iterators below.
  if (!products.empty() && PruneDestroyed()) StackChanged.Raise();
  for (auto it = products.rbegin(); it != products.rend(); ++it) {
    ProductItem* item = it->Get();
    if (item != nullptr && item->definition == definition && !item->reservedFor) {
      item->reservedFor = reservedFor;
      return item;
    }
  }
  return nullptr;
}

// Index 0 is the bottom. Unlike the search by kind, this replaces an existing reservation and does
// not prune, so the entry of a destroyed product gives null.
ProductItem* ProductContainerBase::ReserveProduct(int index, engine::SceneNode* reservedFor) {
  if (index < 0 || index >= productCount()) return nullptr;
  ProductItem* item = products[static_cast<std::size_t>(index)].Get();
  if (item != nullptr) item->reservedFor = reservedFor;
  return item;
}

void ProductContainerBase::Pull(ProductItem& product, engine::SceneNode* interactor) {
  PullUnder(product, GetNode());
}

// Shared by the plain and the rig's Pull, which differ only in the parent node.
void ProductContainerBase::PullUnder(ProductItem& product, engine::SceneNode& parent) {
  product.isStacked = false;
  product.GetNode().SetParent(&parent, true);
  product.GetNode().SetLocalRotation(engine::kIdentityRotation);
  // An item pulled again into the same container moves to the top instead of standing in the list twice.
  std::erase_if(products, [&product](const engine::Ref<ProductItem>& e) { return e == &product; });
  // The place is given back before listeners hear of the change, or the product would count twice:
  // 4 in the stack and 1 held must become 5 and 0, not 5 and 1.
  if (!mHeld.empty()) ReleasePlace(product);
  products.emplace_back(&product);
  ProductPulled(product);
  PruneDestroyed();
  ReorderSequencer();
  RefreshLabel();
}

// The other overloads end here. An item that is not in this stack is still detached, passed to
// ProductUsed and returned.
ProductItem* ProductContainerBase::UseProduct(ProductItem& productItem, engine::SceneNode* interactor) {
  if (auto it = std::find(products.begin(), products.end(), &productItem); it != products.end()) products.erase(it);
  productItem.GetNode().SetParent(nullptr, true);
  ProductUsed(productItem);
  // Before the label is refreshed, so that destroyed entries do not count in its number.
  if (!products.empty()) PruneDestroyed();
  ReorderSequencer();
  RefreshLabel();
  return &productItem;
}

ProductItem* ProductContainerBase::UseProduct(ProductDefinitionBase* definition, engine::SceneNode* interactor) {
  for (auto it = products.rbegin(); it != products.rend(); ++it) {
    ProductItem* item = it->Get();
    // Returns at once because the take-out erases from the list being walked and invalidates the
    // iterator.
    if (item != nullptr && item->definition == definition) return UseProduct(*item, interactor);
  }
  return nullptr;
}

ProductItem* ProductContainerBase::UseProduct(int index, engine::SceneNode* interactor) {
  if (index < 0 || index >= productCount()) return nullptr;
  ProductItem* item = products[static_cast<std::size_t>(index)].Get();
  return item != nullptr ? UseProduct(*item, interactor) : nullptr;
}

// Reserved items do not count: a stack whose only Log is reserved answers false for Log.
bool ProductContainerBase::HasProduct(ProductDefinitionBase* definition) {
  if (!products.empty() && PruneDestroyed()) StackChanged.Raise();
  return std::any_of(products.begin(), products.end(), [definition](const engine::Ref<ProductItem>& e) {
    const ProductItem* item = e.Get();
    return item != nullptr && item->definition == definition && !item->reservedFor;
  });
}

// An override has to call this or do both steps itself, or the item arrives still reserved and the
// stored list misses it.
void ProductContainerBase::ProductPulled(ProductItem& product) {
  product.reservedFor.Reset();
  Save();
}

void ProductContainerBase::ProductUsed(ProductItem& product) {
  product.reservedFor.Reset();
  Save();
}

void ProductContainerBase::DestroyAllProducts() {
  engine::World* world = GetWorld();
  for (auto& entry : products) {
    if (ProductItem* item = entry.Get(); item != nullptr && world != nullptr) world->Destroy(item->GetNode());
  }
  // Cleared before Save, so that an empty list is stored and the products do not come back at the
  // next Load.
  products.clear();
  Save();
  ReorderSequencer();
  RefreshLabel();
}

// Writes the whole list each time. Destroyed entries are passed over, so it does not depend on a
// prune: Log, a destroyed entry and Plank are stored as Log and Plank.
void ProductContainerBase::Save() {
  if (!isPermanent) return;
  ProductContainerSaveData data;
  data.productItems.reserve(products.size());
  for (auto& entry : products) {
    const ProductItem* item = entry.Get();
    if (item == nullptr) continue;
    // An item without a kind cannot be rebuilt; leaving it out keeps the stored list loadable.
    if (const ProductDefinitionBase* kind = item->definition.Get()) data.productItems.push_back(kind->GetName());
  }
  engine::Prefs::SetString(storageKey(), data.ToJson());
}

// Adds to whatever is in the stack, so a rebuild has to empty it first. The capacity is not
// checked: a stored list longer than the capacity is restored whole.
void ProductContainerBase::Load() {
  const std::string& key = storageKey();
  if (!engine::Prefs::HasKey(key)) return;
  // Parsed into a copy before the loop, because each Pull below may save and so overwrite the
  // stored text with the part rebuilt so far.
  const std::optional<ProductContainerSaveData> data =
      ProductContainerSaveData::FromJson(engine::Prefs::GetString(key));
  if (!data) {
    // Left as it is: the next change of the stack overwrites it.
    engine::Log::Warning(kLogTag, "stored contents under key \"" + key +
                                      "\" are not a product list ({\"productItems\":[names]}); nothing loaded");
    return;
  }
  for (const std::string& name : data->productItems) {
    engine::Ref<ProductDefinitionBase> definition = LoadDefinition(name);
    if (!definition) {
      engine::Log::Warning(
          kLogTag, "ProductDefinition not found: You need to put all productDefinitions into Resources folder root");
      continue;
    }
    // Pull is virtual, so a derived container hangs restored products where it hangs the others.
    if (ProductItem* item = definition->Restore(&GetNode())) Pull(*item, nullptr);
  }
}

// Only edits the list; raising StackChanged and updating layout or label are left to the caller.
bool ProductContainerBase::PruneDestroyed() {
  return std::erase_if(products, [](const engine::Ref<ProductItem>& e) { return !e; }) > 0;
}

void ProductContainerBase::RefreshLabel() {
  if (ProductCapacityCanvasBase* label = productCapacityCanvas.Get()) label->SetText(productCount(), Capacity());
}

// The layout comes first so listeners find the products in place. The event is raised even without
// a sequencer.
void ProductContainerBase::ReorderSequencer() {
  if (ProductContainerSequencerBase* s = sequencer()) s->Reorder();
  StackChanged.Raise();
}

void ProductContainerBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductContainerBase>("ProductContainerBase").Base<StorableBehaviour>();
}

}  // namespace isles
