#pragma once
// PopupSlide: how a full-screen popup made from a resource template comes and goes. The popup's root is
// instantiated at the scene root and drawn on top; its inner panel slides up from far below in 0.3 s and
// back down on hide, on unscaled time so a paused game still animates it. Units: UI pixels, seconds.
// The buttons on the panel answer only while it rests in place: a click during a slide would land on
// whatever row happens to pass under the pointer. The gate is a CanvasGroup on the panel (added when the
// template has none), closed for the slide and opened when the slide in completes.
// The popup component owns its node; these functions only start tweens on it and never keep pointers.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace isles {

class PopupSlide {
 public:
  static constexpr float kHiddenY = -2000.0f;
  static constexpr float kSlideSeconds = 0.3f;

  // The template's root at the scene root, last among its siblings and named after the path; null, with a
  // warning under `tag`, when there is no template at that path.
  static engine::SceneNode* InstantiateOnTop(std::string_view resourcePath, std::string_view tag);

  // The popup of class T on a freshly instantiated template root. When the root has none the node is
  // destroyed again and the result is null, with a warning naming `className`.
  template <class T>
  static T* Create(std::string_view resourcePath, std::string_view tag, std::string_view className) {
    engine::SceneNode* node = InstantiateOnTop(resourcePath, tag);
    if (node == nullptr) return nullptr;
    T* popup = node->GetComponent<T>();
    if (popup == nullptr) {
      engine::Log::Warning(std::string(tag),
                           "the template " + std::string(resourcePath) + " has no " + std::string(className));
      node->GetWorld()->Destroy(*node);
    }
    return popup;
  }

  // Slides the panel up from kHiddenY to `shownY`, replacing any slide already running on it; its buttons
  // answer once it is there.
  static void SlideIn(engine::RectTransform& panel, float shownY = 0.0f);
  // Slides the panel down to kHiddenY and then calls `closed`; calls it at once when there is no panel.
  // Its buttons stop answering at once.
  static void SlideOut(engine::RectTransform* panel, engine::TweenCallback closed);
  // The panel rests where its last slide in put it (true without a panel: nothing moves).
  static bool Settled(const engine::RectTransform* panel);

 private:
  static engine::CanvasGroup& Gate(engine::RectTransform& panel);
};

}  // namespace isles
