#pragma once
// Every engine module's classes, records and enums in one registration, so that a program (or a test)
// registers the engine with one call before it loads content:
//
//   engine::TypeRegistry::Global().Use(&engine::RegisterEngineTypes);
//
// Each module's own function runs through TypeRegistry::Use, so calling this beside code that already used
// some of them (RegisterUiTypes, ...) registers nothing twice.
namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace engine
