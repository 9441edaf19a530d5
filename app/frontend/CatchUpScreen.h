#pragma once
// CatchUpScreen: what the window shows while the time the game was closed is played out — nothing of the
// scene, only a panel with a line of text ("While you were away… 1 h 12 min of 2 h"), a progress bar and a
// Skip button. This is its layout in screen pixels (origin lower left, y up), made for a drawable's size and
// density, and the hit test of the button; Renderer::RenderCatchUp draws it.
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace isles {

struct CatchUpScreen {
  engine::Rect panel;
  engine::Rect text;  // the line's box
  engine::Rect bar;   // the whole bar; the filled part is its left `fraction`
  engine::Rect skip;  // the button
  float fontSize = 24.0f;

  // Centred, at most kMaxPanelPoints wide and leaving a margin on narrow screens; `uiScale` is pixels per point.
  static CatchUpScreen For(int width, int height, float uiScale);
  bool HitsSkip(const engine::Vec2& pixel) const { return skip.Contains(pixel); }

  static constexpr float kMaxPanelPoints = 460.0f;
};

}  // namespace isles
