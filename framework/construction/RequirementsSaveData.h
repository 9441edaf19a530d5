#pragma once
// RequirementsSaveData: the product requirements of a product build site — configured in the scene, counted
// down at run time — and their stored form, the JSON text
//   {"items":[{"productDefinition":"Log","amount":3},{"productDefinition":"Plank","amount":0}]}
// (compact on writing, any spacing on reading). Only the amounts are read back, by position: the stored
// "productDefinition" (the kind's asset name, null without one) is for people reading the store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductDefinitionBase;

struct RequirementItem {
  engine::Ref<ProductDefinitionBase> productDefinition;
  int amount = 0;  // products still missing
};

struct RequirementsSaveData {
  std::vector<RequirementItem> items;

  // Every item's amount is 0 or less; an empty list is complete.
  bool IsCompleted() const;

  std::string ToJson() const;
  // The stored amounts, in stored order. Null unless the text is one JSON object whose "items" member is an
  // array of objects each with an integer "amount"; other members are ignored.
  static std::optional<std::vector<int>> AmountsFromJson(std::string_view text);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
