/*
 * Turns an Escape press into at most one action by walking the canvases from the topmost down and
 * stopping at the first popup that is still open.
 */
#include "game/ui/BackKey.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/IClosablePopup.h"
#include "game/ui/SettingsPopup.h"

namespace isles {

void BackKey::Update() {
  engine::World& world = *GetWorld();
  if (world.GetSystem<engine::Keyboard>().WasPressedThisFrame(engine::Key::Escape)) Press(world);
}

void BackKey::Press(engine::World& world) {
  std::vector<engine::Canvas*> canvases;  // a press is rare; the list is not kept
  world.GetSystem<engine::UiSystem>().GetCanvasesInDrawOrder(canvases);
  bool leaving = false;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // The popup component has to sit on the canvas's own node to be found.
    IClosablePopup* popup = (*it)->GetNode().GetComponent<IClosablePopup>();
    if (popup == nullptr) continue;
    if (popup->IsOpen()) {
      popup->ClosePopup();
      return;
    }
    // The search goes on past a closing popup, so an open one beneath it is still closed by this
    // press.
    leaving = true;
  }
  if (!leaving) SettingsPopup::show();
}

void BackKey::Register(engine::TypeRegistry& types) { types.ComponentClass<BackKey>("BackKey"); }

}  // namespace isles
