/*
 * Show writes the texts into the popup held by instance, or into a new one made from the template,
 * and slides its panel in. hideClass slides the panel out and destroys the node in the callback at
 * the end, so instance still refers to the popup while it leaves.
 */
#include "game/ui/OfflineSummaryPopup.h"

#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/PopupSlide.h"

namespace isles {

engine::Ref<OfflineSummaryPopup> OfflineSummaryPopup::instance;

namespace {
const bool kResetRegistered = [] {
  // Runs during static initialization, so that StaticReset can empty the handle, which outlives
  // any one world.
  engine::StaticReset::Register([] { OfflineSummaryPopup::instance.Reset(); });
  return true;
}();
}  // namespace

OfflineSummaryPopup* OfflineSummaryPopup::Show(const std::string& subtitle, const std::string& body) {
  OfflineSummaryPopup* popup = instance.Get();
  if (popup == nullptr) {
    popup = PopupSlide::Create<OfflineSummaryPopup>(kTemplatePath, "ui", "OfflineSummaryPopup on its root");
    if (popup == nullptr) return nullptr;
    instance = popup;
  }
  if (engine::TextLabel* label = popup->subtitleText.Get()) label->text = subtitle;
  if (engine::TextLabel* label = popup->bodyText.Get()) label->text = body;
  popup->closing_ = false;
  if (engine::RectTransform* panel = popup->insideRect.Get()) PopupSlide::SlideIn(*panel);
  return popup;
}

void OfflineSummaryPopup::hideClass() {
  // A second close during the slide would start another slide-out.
  if (closing_) return;
  closing_ = true;
  PopupSlide::SlideOut(insideRect.Get(), [self = engine::Ref<OfflineSummaryPopup>(this)] {
    OfflineSummaryPopup* popup = self.Get();
    if (popup == nullptr) return;
    // Clears the handle before the node goes, and just when it still names this popup.
    if (instance.Get() == popup) instance.Reset();
    popup->GetWorld()->Destroy(popup->GetNode());
  });
}

void OfflineSummaryPopup::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void OfflineSummaryPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<OfflineSummaryPopup>("OfflineSummaryPopup")
      .Field("insideRect", &OfflineSummaryPopup::insideRect)
      .Field("subtitleText", &OfflineSummaryPopup::subtitleText)
      .Field("bodyText", &OfflineSummaryPopup::bodyText)
      .Method("hideClass", &OfflineSummaryPopup::hideClass);
}

}  // namespace isles
