#pragma once
// The reflection registration of the game's shell and user interface: the HUD, the audio manager, the
// settings popup, floating texts, the loading icon, the skins inventory and the HUD's flying note. Run once
// per registry (TypeRegistry::Global().Use(&isles::RegisterGameUiTypes)) before loading content that names
// them; it brings in the engine classes their fields name and the visual behaviours their templates carry.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameUiTypes(engine::TypeRegistry& types);

}  // namespace isles
