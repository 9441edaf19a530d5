#pragma once
// Registers the configuration classes (FieldsConfig and its FieldItemConfig records) with a type registry:
//   engine::TypeRegistry::Global().Use(&isles::RegisterConfigTypes);
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterConfigTypes(engine::TypeRegistry& types);

}  // namespace isles
