#pragma once
// Registration of the banker classes: Banker, BankerAI, BankerManager, RescuableBanker.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterBankerTypes(engine::TypeRegistry& types);

}  // namespace isles
