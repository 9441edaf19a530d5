#pragma once
// ProductContainerSaveData: what a container keeps in the prefs store — the names of its products'
// definitions, bottom first — and its JSON text, {"productItems":["Log","Log","Plank"]} (compact on
// writing; any spacing on reading).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace isles {

struct ProductContainerSaveData {
  std::vector<std::string> productItems;

  std::string ToJson() const;
  // Null unless the text is one JSON object whose "productItems" member is an array of strings; members
  // other than "productItems" are ignored.
  static std::optional<ProductContainerSaveData> FromJson(std::string_view text);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
