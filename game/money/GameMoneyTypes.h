#pragma once
// The reflection registration of the money piles, their note animations and the feeder. Run once per
// registry (TypeRegistry::Global().Use(&isles::RegisterGameMoneyTypes)); it brings in the engine classes
// their fields name and the HUD classes (which register the flying note, BuildMoney).
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameMoneyTypes(engine::TypeRegistry& types);

}  // namespace isles
