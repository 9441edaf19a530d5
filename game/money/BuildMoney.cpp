#include "game/money/BuildMoney.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void BuildMoney::Register(engine::TypeRegistry& types) {
  types.ComponentClass<BuildMoney>("BuildMoney");
}

}  // namespace isles
