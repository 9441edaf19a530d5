#include "framework/core/ProductGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

void ProductGenerator::Start() {
  // Replaces the storable start: a generator's stock is made, not loaded.
  if (!definition) {
    engine::Log::Warning("products", "ProductGenerator " + GetNode().GetName() + " has no definition");
    return;
  }
  StartRoutine(Generate());
}

engine::Routine ProductGenerator::Generate() {
  for (;;) {
    // Products destroyed elsewhere would otherwise keep counting and stop the refill for good.
    PruneDestroyed();
    if (ProductDefinition* kind = definition.Get(); kind != nullptr && productCount() < Capacity()) {
      if (ProductItem* item = kind->Generate(&GetNode())) Pull(*item, nullptr);
    }
    co_await engine::Wait::Seconds(kIntervalSeconds);
  }
}

void ProductGenerator::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductGenerator>("ProductGenerator")
      .Base<ProductContainer>()
      .Field("definition", &ProductGenerator::definition);
}

}  // namespace isles
