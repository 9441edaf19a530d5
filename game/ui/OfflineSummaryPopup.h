#pragma once
// OfflineSummaryPopup: what happened while the game was closed, shown once the time away has been played
// out — a heading, the time played out, and lines of what was made, the money waiting in the piles and what
// was built or filled up. Its button (and the close cross, and the back key) slides it away; its buttons
// answer only while the panel rests (PopupSlide). At most one is open: `instance`, destroyed when its
// slide-out ends. The texts come from whoever shows it; the popup only lays them out.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IClosablePopup.h"

namespace engine {
class RectTransform;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class OfflineSummaryPopup : public engine::Component, public IClosablePopup {
 public:
  static constexpr std::string_view kTemplatePath = "templates/ui/OfflineSummaryPopup";

  static engine::Ref<OfflineSummaryPopup> instance;

  engine::Ref<engine::RectTransform> insideRect;  // the sliding panel
  engine::Ref<engine::TextLabel> subtitleText;
  engine::Ref<engine::TextLabel> bodyText;

  // The open popup with these texts, or a new one from the template; null (logged) without the template.
  static OfflineSummaryPopup* Show(const std::string& subtitle, const std::string& body);

  void hideClass();

  bool IsOpen() const override { return !closing_; }
  void ClosePopup() override { hideClass(); }
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  bool closing_ = false;
};

}  // namespace isles
