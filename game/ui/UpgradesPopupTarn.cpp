#include "game/ui/UpgradesPopupTarn.h"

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

namespace isles {

engine::Ref<UpgradesPopupTarn> UpgradesPopupTarn::instance;

UpgradesPopupTarn* UpgradesPopupTarn::create(std::string_view _resourcePath) {
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(_resourcePath);
  if (!source) {
    engine::Log::Warning("upgrades", "no upgrades popup template at " + std::string(_resourcePath));
    return nullptr;
  }
  engine::SceneNode* node = MoxaGameObject::MoxaInstantiate(*source, nullptr);
  node->SetAsLastSibling();
  node->SetName(std::string(_resourcePath));
  UpgradesPopupTarn* popup = node->GetComponent<UpgradesPopupTarn>();
  if (popup == nullptr) {
    engine::Log::Warning("upgrades", "the template " + std::string(_resourcePath) + " has no UpgradesPopupTarn");
    node->GetWorld()->Destroy(*node);
  }
  return popup;
}

void UpgradesPopupTarn::Show(Upgrader* _upgrader, std::string_view _resource) {
  if (instance) return;
  if (UpgradesPopupTarn* popup = create(_resource)) instance = popup->ShowClass(_upgrader);
}

void UpgradesPopupTarn::hide() {
  if (UpgradesPopupTarn* popup = instance.Get()) popup->hideClass();
}

UpgradesPopupTarn* UpgradesPopupTarn::ShowClass(Upgrader* _upgrader) {
  upgrader = _upgrader;
  GetWorld()->GetSystem<engine::Haptics>().LightTap();
  if (_upgrader != nullptr) {
    for (UpgradeItem& item : _upgrader->upgrades) {
      UpgradesPopupItemTarn* row = MoxaGameObject::MoxaInstantiate(UpgradesPopupItemTarnPrefab, contents.Get());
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

void UpgradesPopupTarn::Refresh() {
  for (const engine::Ref<UpgradesPopupItemTarn>& row : items) {
    if (UpgradesPopupItemTarn* r = row.Get()) r->Refresh();
  }
}

void UpgradesPopupTarn::hideClass() {
  engine::Ref<UpgradesPopupTarn> self(this);
  auto close = [self] {
    if (UpgradesPopupTarn* popup = self.Get()) popup->GetWorld()->Destroy(popup->GetNode());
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

void UpgradesPopupTarn::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradesPopupTarn>("UpgradesPopupTarn")
      .Field("insideRect", &UpgradesPopupTarn::insideRect)
      .Field("contents", &UpgradesPopupTarn::contents)
      .Field("UpgradesPopupItemTarnPrefab", &UpgradesPopupTarn::UpgradesPopupItemTarnPrefab);
}

}  // namespace isles
