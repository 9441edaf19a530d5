/*
 * Converts a list of product requirements to JSON text and reads the amounts back. Writing goes
 * through every item in order, and reading returns bare numbers in that same order, so a caller
 * must match them to its items by position. Text that does not fit the expected shape gives no
 * result instead of an exception.
 */
#include "framework/construction/RequirementsSaveData.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductDefinitionBase.h"

namespace isles {

bool RequirementsSaveData::IsCompleted() const {
  for (const RequirementItem& item : items) {
    if (item.amount > 0) return false;
  }
  return true;
}

std::string RequirementsSaveData::ToJson() const {
  // Made an array explicitly: a default json value is null, so an empty list would be written as
  // null and AmountsFromJson would reject it.
  nlohmann::json list = nlohmann::json::array();
  for (const RequirementItem& item : items) {
    nlohmann::json entry = nlohmann::json::object();
    const ProductDefinitionBase* definition = item.productDefinition.Get();
    // An item without a definition still gets an entry, with a null name, so the positions of the
    // later amounts do not shift.
    entry["productDefinition"] = definition != nullptr ? nlohmann::json(definition->GetName()) : nlohmann::json();
    entry["amount"] = item.amount;
    list.push_back(std::move(entry));
  }
  nlohmann::json json = nlohmann::json::object();
  json["items"] = std::move(list);
  // Names are file names, but a stray byte must not throw out of a save.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<int>> RequirementsSaveData::AmountsFromJson(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which the next line turns into
  // an empty result.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto items = json.find("items");
  if (items == json.end() || !items->is_array()) return std::nullopt;
  std::vector<int> amounts;
  amounts.reserve(items->size());
  for (const nlohmann::json& item : *items) {
    if (!item.is_object()) return std::nullopt;
    const auto amount = item.find("amount");
    // One bad entry rejects the whole text, since skipping it would move later amounts to the
    // wrong items. The number 3 passes; 3.0 and the string "3" do not.
    if (amount == item.end() || !amount->is_number_integer()) return std::nullopt;
    amounts.push_back(amount->get<int>());
  }
  return amounts;
}

void RequirementsSaveData::Register(engine::TypeRegistry& types) {
  types.RecordType<RequirementItem>("RequirementItem")
      .Field("productDefinition", &RequirementItem::productDefinition)
      .Field("amount", &RequirementItem::amount);
  types.RecordType<RequirementsSaveData>("RequirementsSaveData").Field("items", &RequirementsSaveData::items);
}

}  // namespace isles
