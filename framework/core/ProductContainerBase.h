#pragma once
// ProductContainerBase: the one place products are held — an ordered stack (bottom first, the last entry is
// the top) with a capacity, reservations, persistence under its storage key and a visual layout. Where the
// products sit, and the capacity, belong to the sequencer on the same node; the container calls its
// Reorder() after every change.
//
// Ownership: the scene owns the products' nodes; a product hangs under the container's node (or an anchor
// of it) while it belongs to the container, and `products` keeps Refs. Entries whose node was destroyed
// elsewhere stay in the list, and count, until the next prune (Pull, UseProduct, HasProduct, ReserveProduct).
//
// Persistence, when isPermanent is set: the names of the definitions, bottom first, as the JSON text
// {"productItems":["Log","Plank"]} under storageKey(); written after every pull and take-out, read once at
// start. Stored text that is not such a record loads nothing and is left as it is until the next save.
//
// StackChanged is raised after every change of the stack or of its capacity, so a display of the count (the
// HUD's "count/capacity") follows it without asking every frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Event.h"
#include "framework/core/StorableBehaviour.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductCapacityCanvasBase;
class ProductContainerSequencerBase;
class ProductDefinitionBase;
class ProductItem;

class ProductContainerBase : public StorableBehaviour {
 public:
  std::vector<engine::Ref<ProductItem>> products;
  // The capacity label among the node's descendants (the node included), found at creation.
  engine::Ref<ProductCapacityCanvasBase> productCapacityCanvas;
  // After a pull, a take-out, emptying, destroyed entries pruned, and a change of the sequencer's capacity.
  engine::Event<> StackChanged;

  // The sequencer on the same node, looked up on first use; null when the node has none (capacity 0).
  ProductContainerSequencerBase* sequencer();
  // sequencer()->GetCapacity(), 0 without a sequencer; -1 means unlimited.
  int Capacity();

  // Virtual operations in slot order (after StorableBehaviour's).
  virtual int productCount() const { return static_cast<int>(products.size()); }
  void Awake() override;
  // Room for one more: capacity -1, or productCount() and the places held for products on their way
  // below it.
  virtual bool Available();
  virtual ProductItem* ReserveProduct(ProductDefinitionBase* definition, engine::SceneNode* reservedFor);
  virtual ProductItem* ReserveProduct(int index, engine::SceneNode* reservedFor);
  // Takes `product` (made by the caller or taken out of another container) and puts it on top. Does not check
  // the capacity: callers ask Available() first where it matters.
  virtual void Pull(ProductItem& product, engine::SceneNode* interactor);
  // Take-outs: the item leaves the stack and is detached to the scene root; the caller owns it (pulls it
  // elsewhere, animates it away or destroys it). Null when there is no such item.
  virtual ProductItem* UseProduct(ProductItem& productItem, engine::SceneNode* interactor);
  virtual ProductItem* UseProduct(ProductDefinitionBase* definition, engine::SceneNode* interactor);
  virtual ProductItem* UseProduct(int index, engine::SceneNode* interactor);
  // An unreserved item of this kind is in the stack.
  virtual bool HasProduct(ProductDefinitionBase* definition);
  virtual void ProductPulled(ProductItem& product);
  virtual void ProductUsed(ProductItem& product);
  virtual void DestroyAllProducts();

  void Load() override;
  void Save() override;

  // A place held for a product on its way here (thrown, flying) that is pulled only when it arrives: while
  // it flies Available() counts it, so flights landing together, or a transfer meanwhile, never fill the
  // stack beyond its capacity. HoldPlace() is false, holding nothing, when there is no room left. The place
  // is given back when that product is pulled here, is destroyed, or by ReleasePlace(). Held places are not
  // stored: the flights are a fraction of a second and the product is not in the stack yet.
  bool HoldPlace(ProductItem& onItsWay);
  void ReleasePlace(ProductItem& onItsWay);
  // Places held for products that still exist and have not arrived.
  int heldPlaces();

  static void Register(engine::TypeRegistry& types);

 protected:
  // Pull's steps with the node the product is hung under (the rig uses its own anchor).
  void PullUnder(ProductItem& product, engine::SceneNode& parent);
  // Whether it removed any entry.
  bool PruneDestroyed();
  void RefreshLabel();
  // Every change of the stack ends here: lays it out and raises StackChanged.
  void ReorderSequencer();

  engine::Ref<ProductContainerSequencerBase> mSequencer;
  std::vector<engine::Ref<ProductItem>> mHeld;
};

}  // namespace isles
