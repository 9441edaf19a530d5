/*
 * Turns a product kind into live products: the kind's template is instantiated under a parent and
 * given a ProductItem that points back to the kind. Generate counts what it makes, while Restore
 * runs the same path and then takes the count back.
 */
#include "framework/core/ProductDefinitionBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductItem.h"

namespace isles {

ProductItem* ProductDefinitionBase::Generate(engine::SceneNode* parent) {
  if (!productItemPrefab) {
    engine::Log::Warning("products", "product definition " + GetName() + " has no productItemPrefab");
    return nullptr;
  }
  engine::SceneNode& node = engine::Instantiate(*productItemPrefab, parent);
  auto& item = node.AddComponent<ProductItem>();
  item.definition = this;
  ++generatedCount;
  return &item;
}

ProductItem* ProductDefinitionBase::Restore(engine::SceneNode* parent) {
  ProductItem* item = Generate(parent);
  // A null item was never counted, because Generate returns before its increment. Generate is
  // virtual, so an override has to count each item it returns: the counter is unsigned, and 0
  // minus 1 would wrap to the largest 64-bit value.
  if (item != nullptr) --generatedCount;
  return item;
}

void ProductDefinitionBase::Register(engine::TypeRegistry& types) {
  types.AssetClass<ProductDefinitionBase>("ProductDefinitionBase")
      .Field("productItemPrefab", &ProductDefinitionBase::productItemPrefab)
      .Field("title", &ProductDefinitionBase::title)
      .Field("icon", &ProductDefinitionBase::icon)
      .Field("useCustomBounds", &ProductDefinitionBase::useCustomBounds)
      .Field("customBounds", &ProductDefinitionBase::customBounds);
}

void ProductDefinition::Register(engine::TypeRegistry& types) {
  types.AssetClass<ProductDefinition>("ProductDefinition").Base<ProductDefinitionBase>();
}

}  // namespace isles
