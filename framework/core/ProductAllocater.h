#pragma once
// ProductAllocater: the framework's transfer point as placed in scenes; it keeps every behaviour of
// ProductAllocaterBase. The game's allocators derive from it.
#include "framework/core/ProductAllocaterBase.h"

namespace isles {

class ProductAllocater : public ProductAllocaterBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
