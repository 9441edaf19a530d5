#pragma once
// BackKey: what the back key does — Esc on a keyboard, a game controller's back button (the front end feeds
// both to the engine keyboard as Escape), a scenario's {"key": "Escape"}. With a popup open it closes the one
// on top (the IClosablePopup whose screen canvas is drawn last); with no popup on the screen it opens the
// settings. A popup already on its way out is left to go, and while one is, nothing opens in its place, so a
// quick second press does not bring the settings up behind a closing popup.
//
// One BackKey in the scene (it sits on the HUD) reads the key once a frame.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace isles {

class BackKey : public engine::Component {
 public:
  void Update() override;

  // One press of the back key in `world`.
  static void Press(engine::World& world);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
