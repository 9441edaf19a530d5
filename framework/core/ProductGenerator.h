#pragma once
// ProductGenerator: a container that refills itself — from its start, one product of `definition` every
// 5 seconds while it holds fewer than its sequencer's capacity (the first one at once). It never loads
// saved contents.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/ProductContainer.h"

namespace isles {

class ProductDefinition;

class ProductGenerator : public ProductContainer {
 public:
  static constexpr float kIntervalSeconds = 5.0f;

  engine::Ref<ProductDefinition> definition;

  void Start() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Generate();
};

}  // namespace isles
