#pragma once
// The product rule both kinds of job share: a job with a transfer point deals in what the point's
// `definitions` name; one without deals in what its container happens to hold.
#include "engine/core/Ref.h"

namespace isles {

class ProductAllocaterBase;
class ProductContainerBase;
class ProductDefinitionBase;

bool JobDealsIn(const engine::Ref<ProductAllocaterBase>& allocater,
                const engine::Ref<ProductContainerBase>& container, ProductDefinitionBase* product);

}  // namespace isles
