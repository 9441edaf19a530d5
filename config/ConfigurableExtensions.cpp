/*
 * Runs the field overrides on nodes as they are renamed or instantiated.
 */
#include "config/ConfigurableExtensions.h"

namespace isles {

void ConfigurableExtensions::SetName(engine::Component& _source, std::string _name) {
  SetName(_source.GetNode(), std::move(_name));
}

void ConfigurableExtensions::SetName(engine::SceneNode& _source, std::string _name) {
  // The new name must be in place first, because override entries can select nodes by name.
  _source.SetName(std::move(_name));
  FieldsConfig::Execute(_source);
}

engine::SceneNode* ConfigurableExtensions::InstantiatedObject(engine::SceneNode* obj) {
  if (obj != nullptr) FieldsConfig::Execute(*obj);
  return obj;
}

}  // namespace isles
