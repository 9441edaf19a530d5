#pragma once
// The reflection registration of the scene's visual behaviours: the player set-up (CharacterCreator), the
// spinner and bobber, the timed self-removal, the full-screen filter and the resolution cap. Run once per
// registry (TypeRegistry::Global().Use(&isles::RegisterVisualBehaviourTypes)); it brings in the engine
// classes their fields and the player set-up refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterVisualBehaviourTypes(engine::TypeRegistry& types);

}  // namespace isles
