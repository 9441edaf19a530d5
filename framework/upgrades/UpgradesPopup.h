#pragma once
// UpgradesPopup: the framework's upgrade popup, one UpgradesPopupItem row per item of the upgrader (the
// shared behaviour, `instance` and the slide are UpgradesPopupBase's). The popup's node owns its rows.
#include <string_view>

#include "engine/reflect/TemplateRef.h"
#include "framework/upgrades/UpgradesPopupBase.h"
#include "framework/upgrades/UpgradesPopupItem.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace isles {

class UpgradesPopup : public UpgradesPopupBase<UpgradesPopup, UpgradesPopupItem> {
 public:
  static constexpr std::string_view kClassName = "UpgradesPopup";

  engine::TemplateRef<UpgradesPopupItem> upgradesPopupItemPrefab;

  const engine::TemplateRef<UpgradesPopupItem>& rowPrefab() const { return upgradesPopupItemPrefab; }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
