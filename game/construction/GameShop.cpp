#include "game/construction/GameShop.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/SiteLoad.h"
#include "framework/core/Lazy.h"

namespace isles {

void GameShop::Awake() { Lazy::gameShop = this; }

void GameShop::Start() { StartRoutine(RefreshAfterStart()); }

engine::Routine GameShop::RefreshAfterStart() {
  co_await engine::Wait::Seconds(kRefreshDelay);
  // Sites shown by this test were earned in earlier runs.
  SiteLoad::Scope rebuilding;
  RefreshConstructors();
}

void GameShop::Register(engine::TypeRegistry& types) { types.ComponentClass<GameShop>("GameShop").Base<Shop>(); }

}  // namespace isles
