#pragma once
// Every class content may name: the engine's, the framework's, the configuration's and the game's. The app,
// the content check and tests that load real content call this once (TypeRegistry::Use runs it once).
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace isles
