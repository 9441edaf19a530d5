/*
 * Decides whether a job deals in a product by comparing definition identity, not contents.
 */
#include "framework/actors/JobQueries.h"

#include <algorithm>

#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

bool JobDealsIn(const engine::Ref<ProductAllocaterBase>& allocater,
                const engine::Ref<ProductContainerBase>& container, ProductDefinitionBase* product) {
  // A transfer point settles the answer alone: if its list lacks the product, the result is false
  // even when the container holds one. Empty entries are skipped, so a null product never matches.
  if (allocater) {
    const auto& kinds = allocater->definitions;
    return std::any_of(kinds.begin(), kinds.end(),
                       [product](const auto& kind) { return kind && kind.Get() == product; });
  }
  if (container) {
    const auto& items = container->products;
    return std::any_of(items.begin(), items.end(), [product](const engine::Ref<ProductItem>& item) {
      return item && item->definition && item->definition.Get() == product;
    });
  }
  return false;
}

}  // namespace isles
