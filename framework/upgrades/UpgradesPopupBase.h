#pragma once
// UpgradesPopupBase: what every upgrade popup does, for a popup class Self whose rows are Row components.
// A popup is made from a resource template at the scene root, drawn on top, with one row per item of the
// upgrader; it slides in and out in 0.3 s on unscaled time (PopupSlide). Each popup class has its own
// `instance`, which stays set while the popup slides out, so no second popup of that class opens meanwhile;
// the popup's node is destroyed at the end. Its buttons answer only while the panel rests (PopupSlide), and
// a second hide while it slides out changes nothing. Rows are owned by the popup's node; `items` only refers
// to them.
//
// Self provides `static constexpr std::string_view kClassName` (its registered name, for warnings) and
// `rowPrefab()` (the row template, a field registered under the class's own name).
#include <string_view>
#include <vector>

#include "config/MoxaGameObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/IClosablePopup.h"
#include "framework/core/PopupSlide.h"
#include "framework/upgrades/Upgrader.h"

namespace isles {

template <class Self, class Row>
class UpgradesPopupBase : public engine::Component, public IClosablePopup {
 public:
  static constexpr float kHiddenY = PopupSlide::kHiddenY;
  static constexpr float kSlideSeconds = PopupSlide::kSlideSeconds;

  inline static engine::Ref<Self> instance;

  engine::Ref<Upgrader> upgrader;
  engine::Ref<engine::RectTransform> insideRect;
  engine::Ref<engine::SceneNode> contents;
  std::vector<engine::Ref<Row>> items;

  // Null, with a warning, when the template is missing or has no Self on its root.
  static Self* create(std::string_view _resourcePath) {
    return PopupSlide::Create<Self>(_resourcePath, "upgrades", Self::kClassName);
  }
  // Nothing while a popup of this class is open or closing.
  static void Show(Upgrader* _upgrader, std::string_view _resource) {
    if (instance) return;
    if (Self* popup = create(_resource)) instance = popup->ShowClass(_upgrader);
  }
  static void hide() {
    if (Self* popup = instance.Get()) popup->hideClass();
  }

  virtual Self* ShowClass(Upgrader* _upgrader) {
    Self& self = static_cast<Self&>(*this);
    upgrader = _upgrader;
    GetWorld()->GetSystem<engine::Haptics>().LightTap();
    if (_upgrader != nullptr) {
      for (UpgradeItem& item : _upgrader->upgrades) {
        Row* row = MoxaGameObject::MoxaInstantiate(self.rowPrefab(), contents.Get());
        if (row == nullptr) break;  // the template is missing; already reported
        row->init(&self, &item);
        items.emplace_back(row);
      }
    }
    closing_ = false;
    if (engine::RectTransform* rect = insideRect.Get()) PopupSlide::SlideIn(*rect);
    return &self;
  }
  virtual void Refresh() {
    for (const engine::Ref<Row>& row : items) {
      if (Row* r = row.Get()) r->Refresh();
    }
  }
  virtual void hideClass() {
    if (closing_) return;
    closing_ = true;
    PopupSlide::SlideOut(insideRect.Get(), [self = engine::Ref<Self>(static_cast<Self*>(this))] {
      if (Self* popup = self.Get()) popup->GetWorld()->Destroy(popup->GetNode());
      if (instance.Get() == self.Get()) instance.Reset();
    });
  }

  bool IsOpen() const override { return !closing_; }
  void ClosePopup() override { hideClass(); }

 protected:
  UpgradesPopupBase() = default;

 private:
  bool closing_ = false;
};

}  // namespace isles
