#pragma once
// engine/ui: the UI model — plain data and logic the front end draws and feeds; no drawing here.
//
// - Canvas: the root of a UI tree, on the screen (in pixels, scaled from a reference resolution) or in
//   the world. RectTransform: an element's rectangle from anchors, pivot, anchored position and size,
//   driving its node's x and y; sibling order is draw order.
// - Graphic, with ImageElement (sprite, colour, fill) and TextLabel (text, colour, size, alignment);
//   CanvasGroup (alpha, interactable, raycast blocking of a subtree).
// - Button: an interactable flag and click bindings to no-argument methods by name, plus onClick.
// - HorizontalLayoutGroup / VerticalLayoutGroup with LayoutElement: rows and columns with minimum,
//   preferred and flexible sizes, spacing and padding.
// - UiSystem: the layout pass before drawing, hit tests and the draw list; the screen size it reads is
//   Screen's (engine/camera), the device's one.
// - UiTweens: tweens of anchored position, size, fill amount, colour and alpha.
//
// Units: canvas units (screen pixels / the canvas's scale factor) inside a canvas; screen points in pixels,
// origin at the lower left, y up. Components belong to their nodes; the UiSystem only lists them while they
// are enabled. Single-threaded.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TypeRegistry;

// Registers the UI components, records and enums (TypeRegistry::Use(&RegisterUiTypes)).
void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
