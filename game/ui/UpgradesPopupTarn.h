#pragma once
// UpgradesPopupTarn: the game's one open upgrade popup. Created from a resource template at the scene root,
// drawn on top, one UpgradesPopupItemTarn row per item of the upgrader; slides in and out in 0.3 s on
// unscaled time. `instance` stays set while it slides out, so no other popup opens in that time; the popup's
// node is destroyed at the end. Independent of the framework popup: each keeps its own `instance`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "game/ui/UpgradesPopupItemTarn.h"

namespace engine {
class RectTransform;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Upgrader;

class UpgradesPopupTarn : public engine::Component {
 public:
  static constexpr float kHiddenY = -2000.0f;
  static constexpr float kSlideSeconds = 0.3f;

  static engine::Ref<UpgradesPopupTarn> instance;

  engine::Ref<Upgrader> upgrader;
  engine::Ref<engine::RectTransform> insideRect;
  engine::Ref<engine::SceneNode> contents;
  engine::TemplateRef<UpgradesPopupItemTarn> UpgradesPopupItemTarnPrefab;
  std::vector<engine::Ref<UpgradesPopupItemTarn>> items;

  // Null, with a warning, when the template is missing or has no UpgradesPopupTarn on its root.
  static UpgradesPopupTarn* create(std::string_view _resourcePath);
  static void Show(Upgrader* _upgrader, std::string_view _resource);
  static void hide();

  virtual UpgradesPopupTarn* ShowClass(Upgrader* _upgrader);
  virtual void Refresh();
  virtual void hideClass();

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
