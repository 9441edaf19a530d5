#include "app/runner/ContentTypes.h"

#include "app/runner/Turntable.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

namespace isles {
namespace {
void RegisterAppTypes(engine::TypeRegistry& types) { Turntable::Register(types); }
}  // namespace

void RegisterContentTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Global();
  types.Use(&RegisterGameTypes);  // the engine's, the framework's, the configuration's and the game's
  types.Use(&RegisterAppTypes);
}

}  // namespace isles
