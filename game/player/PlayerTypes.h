#pragma once
// Registration of the player's classes: the character, its skin and the interactor base.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterPlayerTypes(engine::TypeRegistry& types);

}  // namespace isles
