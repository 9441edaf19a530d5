#include "framework/core/ProductItem.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/TransformExtensions.h"

namespace isles {

const engine::Bounds& ProductItem::bounds() {
  if (!boundsAssinged) {
    const ProductDefinitionBase* kind = definition.Get();
    mBounds = kind != nullptr && kind->useCustomBounds ? kind->customBounds
                                                       : TransformExtensions::GetLocalBoundsForObject(GetNode());
    boundsAssinged = true;
  }
  return mBounds;
}

void ProductItem::SetBounds(const engine::Bounds& value) {
  mBounds = value;
  boundsAssinged = true;
}

void ProductItem::OverrideBounds(const engine::Bounds& value) {
  _originalBounds = bounds();
  hasOriginalBounds_ = true;
  SetBounds(value);
}

void ProductItem::ResetBounds() {
  // Without an override there is nothing to go back to; keeping the extent beats a zero box.
  if (boundsAssinged && hasOriginalBounds_) mBounds = _originalBounds;
}

void ProductItem::OnDestroy() { Destroyed.Raise(*this); }

void ProductItem::Register(engine::TypeRegistry& types) {
  // Reservations, stacking state and the bounds caches belong to one live item; copies start fresh.
  types.ComponentClass<ProductItem>("ProductItem").Field("definition", &ProductItem::definition);
}

}  // namespace isles
