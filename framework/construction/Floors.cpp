/*
 * Creates the map's root building once, at start, from a configured template. Without a usable
 * first template it logs a warning and creates nothing.
 */
#include "framework/construction/Floors.h"

#include "config/ConfigurableExtensions.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ShopBase.h"

namespace isles {

void Floors::Start() {
  if (shops.empty() || !shops[0]) {
    engine::Log::Warning("Floors", "no shop template: the map has no root building");
    return;
  }
  const engine::Template& shopTemplate = *shops[0];
  // The name comes from the template, not from the created instance, so the root's storage key
  // does not depend on how the instance's node is named.
  std::string name = shopTemplate.GetName();
  if (name.empty()) name = shopTemplate.GetRoot().GetName();  // a template made in code has no file name
  ShopBase* root = ConfigurableExtensions::MoxaInstantiate(*this, shops[0], nullptr);
  if (root == nullptr) return;
  root->Init(nullptr, name, false);
}

void Floors::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Floors>("Floors").Field("shops", &Floors::shops);
}

}  // namespace isles
