/*
 * Builds the popup from its template, fills its labels from a PlaySummary and scales the panel in.
 * Closing runs through hideClass, which marks the popup as closing, gives up the static handle and
 * leaves the node's destruction to the end of the shrink.
 */
#include "game/ui/FinaleSummaryPopup.h"

#include <string>

#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/PopupScale.h"
#include "framework/core/PopupSlide.h"

namespace isles {

engine::Ref<FinaleSummaryPopup> FinaleSummaryPopup::instance;

namespace {
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { FinaleSummaryPopup::instance.Reset(); });
  return true;
}();

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.Get()) l->text = text;
}
}  // namespace

FinaleSummaryPopup* FinaleSummaryPopup::show(const PlaySummary& summary) {
  // The old popup lets go of the handle here and shrinks away by itself. This comes before the
  // template is made, so it closes even when creation fails.
  if (FinaleSummaryPopup* open = instance.Get()) open->hideClass();
  FinaleSummaryPopup* popup =
      PopupSlide::Create<FinaleSummaryPopup>(kTemplatePath, "ui", "FinaleSummaryPopup on its root");
  if (popup == nullptr) return nullptr;
  popup->GetNode().SetName("FinaleSummaryPopup");
  popup->showClass(summary);
  instance = popup;
  return popup;
}

void FinaleSummaryPopup::showClass(const PlaySummary& summary) {
  Write(playTimeText, PlayStats::PlayTimeText(summary.playSeconds));
  Write(productsText, PlayStats::CountText(summary.productsMade));
  Write(moneyText, PlayStats::CountText(summary.moneyEarned));
  Write(sitesText, PlayStats::CountText(summary.sitesBuilt));
  // The empty string clears whatever text the template carries in the note.
  Write(noteText, summary.fromStart ? std::string() : std::string(kPartialNote));
  if (engine::RectTransform* panel = insideBgr.Get()) PopupScale::ScaleIn(*panel, kShowSeconds);
}

bool FinaleSummaryPopup::Settled() const {
  const engine::RectTransform* panel = insideBgr.Get();
  // The small tolerance accepts a scale that ends just short of 1; a popup without a panel has
  // nothing to grow and counts as settled.
  return !closing_ && (panel == nullptr || panel->GetNode().GetLocalScale().x >= 0.999f);
}

void FinaleSummaryPopup::hideClass() {
  // Keeps a second close from starting another shrink on a node that is already going away.
  if (closing_) return;
  closing_ = true;
  if (instance.Get() == this) instance.Reset();
  PopupScale::ScaleOutAndDestroy(GetNode(), insideBgr.Get(), kHideSeconds);
}

void FinaleSummaryPopup::OnDestroy() {
  // A replaced popup is destroyed after its successor has taken the handle, so it may clear the
  // handle only while it still holds it.
  if (instance.Get() == this) instance.Reset();
}

void FinaleSummaryPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<FinaleSummaryPopup>("FinaleSummaryPopup")
      .Field("insideBgr", &FinaleSummaryPopup::insideBgr)
      .Field("playTimeText", &FinaleSummaryPopup::playTimeText)
      .Field("productsText", &FinaleSummaryPopup::productsText)
      .Field("moneyText", &FinaleSummaryPopup::moneyText)
      .Field("sitesText", &FinaleSummaryPopup::sitesText)
      .Field("noteText", &FinaleSummaryPopup::noteText)
      .Field("closeButton", &FinaleSummaryPopup::closeButton)
      .Method("hideClass", &FinaleSummaryPopup::hideClass);
}

}  // namespace isles
