#include "game/ui/FinaleSummaryPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/PopupScale.h"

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
  if (FinaleSummaryPopup* open = instance.Get()) open->hideClass();
  engine::Ref<engine::Template> popupTemplate = engine::Resources::Load<engine::Template>(kTemplatePath);
  if (!popupTemplate) {
    engine::Log::Warning("ui", "no summary popup template at " + std::string(kTemplatePath));
    return nullptr;
  }
  engine::SceneNode& node = engine::Instantiate(*popupTemplate);
  node.SetName("FinaleSummaryPopup");
  FinaleSummaryPopup* popup = node.GetComponent<FinaleSummaryPopup>();
  if (popup == nullptr) {
    engine::Log::Warning("ui", "the summary popup template has no FinaleSummaryPopup on its root");
    node.GetWorld()->Destroy(node);
    return nullptr;
  }
  popup->showClass(summary);
  instance = popup;
  return popup;
}

void FinaleSummaryPopup::showClass(const PlaySummary& summary) {
  Write(playTimeText, PlayStats::PlayTimeText(summary.playSeconds));
  Write(productsText, PlayStats::CountText(summary.productsMade));
  Write(moneyText, PlayStats::CountText(summary.moneyEarned));
  Write(sitesText, PlayStats::CountText(summary.sitesBuilt));
  Write(noteText, summary.fromStart ? std::string() : std::string(kPartialNote));
  if (engine::RectTransform* panel = insideBgr.Get()) PopupScale::ScaleIn(*panel, kShowSeconds);
}

bool FinaleSummaryPopup::Settled() const {
  const engine::RectTransform* panel = insideBgr.Get();
  return !closing_ && (panel == nullptr || panel->GetNode().GetLocalScale().x >= 0.999f);
}

void FinaleSummaryPopup::hideClass() {
  if (closing_) return;
  closing_ = true;
  if (instance.Get() == this) instance.Reset();
  PopupScale::ScaleOutAndDestroy(GetNode(), insideBgr.Get(), kHideSeconds);
}

void FinaleSummaryPopup::OnDestroy() {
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
