#pragma once
// UpgradesPopupTarn: the game's upgrade popup, one UpgradesPopupItemTarn row per item of the upgrader. It
// behaves as the framework popup does (UpgradesPopupBase) but is a class of its own: each keeps its own
// `instance`, so the two never block each other. The popup's node owns its rows.
#include <string_view>

#include "engine/reflect/TemplateRef.h"
#include "framework/upgrades/UpgradesPopupBase.h"
#include "game/ui/UpgradesPopupItemTarn.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace isles {

class UpgradesPopupTarn : public UpgradesPopupBase<UpgradesPopupTarn, UpgradesPopupItemTarn> {
 public:
  static constexpr std::string_view kClassName = "UpgradesPopupTarn";

  engine::TemplateRef<UpgradesPopupItemTarn> UpgradesPopupItemTarnPrefab;

  const engine::TemplateRef<UpgradesPopupItemTarn>& rowPrefab() const { return UpgradesPopupItemTarnPrefab; }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
