#include "framework/upgrades/UpgradesPopup.h"

#include "config/MoxaGameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/upgrades/Upgrader.h"
#include "framework/upgrades/UpgradesPopupItem.h"

namespace isles {

engine::Ref<UpgradesPopup> UpgradesPopup::instance;

UpgradesPopup* UpgradesPopup::create(std::string_view _resourcePath) {
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(_resourcePath);
  if (!source) {
    engine::Log::Warning("upgrades", "no upgrades popup template at " + std::string(_resourcePath));
    return nullptr;
  }
  engine::SceneNode* node = MoxaGameObject::MoxaInstantiate(*source, nullptr);
  node->SetAsLastSibling();
  node->SetName(std::string(_resourcePath));
  UpgradesPopup* popup = node->GetComponent<UpgradesPopup>();
  if (popup == nullptr) {
    engine::Log::Warning("upgrades", "the template " + std::string(_resourcePath) + " has no UpgradesPopup");
    node->GetWorld()->Destroy(*node);
  }
  return popup;
}

void UpgradesPopup::Show(Upgrader* _upgrader, std::string_view _resource) {
  if (instance) return;
  if (UpgradesPopup* popup = create(_resource)) instance = popup->ShowClass(_upgrader);
}

void UpgradesPopup::hide() {
  if (UpgradesPopup* popup = instance.Get()) popup->hideClass();
}

UpgradesPopup* UpgradesPopup::ShowClass(Upgrader* _upgrader) {
  upgrader = _upgrader;
  GetWorld()->GetSystem<engine::Haptics>().LightTap();
  if (_upgrader != nullptr) {
    for (UpgradeItem& item : _upgrader->upgrades) {
      UpgradesPopupItem* row = MoxaGameObject::MoxaInstantiate(upgradesPopupItemPrefab, contents.Get());
      if (row == nullptr) break;  // the template is missing; already reported
      row->init(this, &item);
      items.emplace_back(row);
    }
  }
  if (engine::RectTransform* rect = insideRect.Get()) {
    engine::Tweens::Kill(rect);
    engine::UiTweens::AnchorPosY(*rect, 0.0f, kSlideSeconds)
        .From(kHiddenY)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaledTime();
  }
  return this;
}

void UpgradesPopup::Refresh() {
  for (const engine::Ref<UpgradesPopupItem>& row : items) {
    if (UpgradesPopupItem* r = row.Get()) r->Refresh();
  }
}

void UpgradesPopup::hideClass() {
  engine::Ref<UpgradesPopup> self(this);
  auto close = [self] {
    if (UpgradesPopup* popup = self.Get()) popup->GetWorld()->Destroy(popup->GetNode());
    if (instance.Get() == self.Get()) instance.Reset();
  };
  engine::RectTransform* rect = insideRect.Get();
  if (rect == nullptr) {
    close();
    return;
  }
  engine::Tweens::Kill(rect);
  engine::UiTweens::AnchorPosY(*rect, kHiddenY, kSlideSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUnscaledTime()
      .OnComplete(close);
}

void UpgradesPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradesPopup>("UpgradesPopup")
      .Field("insideRect", &UpgradesPopup::insideRect)
      .Field("contents", &UpgradesPopup::contents)
      .Field("upgradesPopupItemPrefab", &UpgradesPopup::upgradesPopupItemPrefab);
}

}  // namespace isles
