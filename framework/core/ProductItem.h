#pragma once
// ProductItem: one product, the component on a product's scene node. It knows its kind, who reserved it, whether
// it has reached its place in its container's layout, and its extent (measured once, then cached). The node
// is owned by the scene; containers and flights keep Ref<ProductItem>.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/routine/Event.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;

class ProductItem : public engine::Component {
 public:
  // Raised once, when the item is destroyed (with its node or alone).
  engine::Event<ProductItem&> Destroyed;

  engine::Ref<ProductDefinitionBase> definition;
  engine::Ref<engine::SceneNode> reservedFor;  // null when free
  // Set by the sequencers once the item sits in its place; cleared on every pull.
  bool isStacked = false;
  bool boundsAssinged = false;
  engine::Bounds mBounds;          // local space
  engine::Bounds _originalBounds;  // before the last OverrideBounds

  // The item's local extent: the definition's custom bounds when it has them, else the measured extent of
  // the node and its descendants. Read once and cached.
  const engine::Bounds& bounds();
  void SetBounds(const engine::Bounds& value);
  // Replaces the extent, remembering the one before for ResetBounds (which does nothing before any override).
  void OverrideBounds(const engine::Bounds& value);
  void ResetBounds();

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  bool hasOriginalBounds_ = false;
};

}  // namespace isles
