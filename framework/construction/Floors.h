#pragma once
// Floors: creates the root building at start from the first of `shops` (the others are not used) and
// initialises it without animation under the template's name, which is therefore the root's storage key.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TemplateRef.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ShopBase;

class Floors : public engine::Component {
 public:
  std::vector<engine::TemplateRef<ShopBase>> shops;

  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
