/*
 * Turns a list of product names into JSON text and back; reading yields either the whole list or
 * nothing, never a part.
 */
#include "framework/core/ProductContainerSaveData.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeRegistry.h"

namespace isles {

std::string ProductContainerSaveData::ToJson() const {
  nlohmann::json json = nlohmann::json::object();
  json["productItems"] = productItems;
  // Names are file names, but a stray byte must not throw out of a save.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ProductContainerSaveData> ProductContainerSaveData::FromJson(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value instead of throwing, and the next
  // check turns it into null.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto items = json.find("productItems");
  if (items == json.end() || !items->is_array()) return std::nullopt;
  ProductContainerSaveData data;
  data.productItems.reserve(items->size());
  for (const nlohmann::json& item : *items) {
    // One wrong entry rejects the whole text: ["Log", 5] gives null, not a stack of one, while an
    // empty array gives an empty list.
    if (!item.is_string()) return std::nullopt;
    data.productItems.push_back(item.get<std::string>());
  }
  return data;
}

void ProductContainerSaveData::Register(engine::TypeRegistry& types) {
  types.RecordType<ProductContainerSaveData>("ProductContainerSaveData")
      .Field("productItems", &ProductContainerSaveData::productItems);
}

}  // namespace isles
