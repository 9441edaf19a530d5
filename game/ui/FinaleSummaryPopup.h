#pragma once
// FinaleSummaryPopup: the summary shown once the map is finished — play time, products made, money earned
// and sites built, with a note when the counts began on a save that was already under way. Made from the
// template kTemplatePath by show(); its close button, a click beside the panel or the back key shrinks it
// away on unscaled time. It pauses nothing: the game goes on under it. `instance` is the open one.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IClosablePopup.h"
#include "game/world/PlayStats.h"

namespace engine {
class Button;
class RectTransform;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class FinaleSummaryPopup : public engine::Component, public IClosablePopup {
 public:
  static constexpr std::string_view kTemplatePath = "templates/ui/FinaleSummaryPopup";
  static constexpr float kShowSeconds = 0.35f;
  static constexpr float kHideSeconds = 0.3f;
  static constexpr std::string_view kPartialNote = "Counted since this version";

  static engine::Ref<FinaleSummaryPopup> instance;

  engine::Ref<engine::RectTransform> insideBgr;
  engine::Ref<engine::TextLabel> playTimeText;
  engine::Ref<engine::TextLabel> productsText;
  engine::Ref<engine::TextLabel> moneyText;
  engine::Ref<engine::TextLabel> sitesText;
  engine::Ref<engine::TextLabel> noteText;
  engine::Ref<engine::Button> closeButton;

  // A new popup showing `summary` (the open one is replaced); null, logged, without the template.
  static FinaleSummaryPopup* show(const PlaySummary& summary);

  void showClass(const PlaySummary& summary);
  void hideClass();
  // The panel has grown to its full size: buttons answer from now on.
  bool Settled() const;

  bool IsOpen() const override { return !closing_; }
  void ClosePopup() override { hideClass(); }
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  bool closing_ = false;
};

}  // namespace isles
