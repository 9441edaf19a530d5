/*
 * Computes the catch-up panel's rectangles from the window size alone, without drawing or keeping
 * state. Rows stack upwards from the lower padding: button, bar, then text.
 */
#include "app/frontend/CatchUpScreen.h"

#include <algorithm>

namespace isles {

CatchUpScreen CatchUpScreen::For(int width, int height, float uiScale) {
  // A zero or negative density counts as 1, so sizes below never vanish or turn negative through
  // it.
  const float scale = uiScale > 0.0f ? uiScale : 1.0f;
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  const float margin = 16.0f * scale;
  // In a window narrower than both margins the difference is negative; the floor keeps the panel
  // one pixel wide.
  const float panelWidth = std::max(1.0f, std::min(kMaxPanelPoints * scale, w - 2.0f * margin));
  // What fits a narrow panel: the line must stay on one row.
  const float unit = std::min(scale, panelWidth / kMaxPanelPoints * scale);
  const float pad = 20.0f * unit, textHeight = 34.0f * unit, barHeight = 22.0f * unit;
  const float buttonHeight = 44.0f * unit, buttonWidth = 140.0f * unit, gap = 16.0f * unit;
  // At unit 1 this is 20 + 34 + 16 + 22 + 16 + 44 + 20 = 172; a row added below must be added here
  // too.
  const float panelHeight = pad + textHeight + gap + barHeight + gap + buttonHeight + pad;

  CatchUpScreen screen;
  screen.fontSize = 20.0f * unit;
  screen.panel = {engine::Vec2((w - panelWidth) * 0.5f, (h - panelHeight) * 0.5f),
                  engine::Vec2(panelWidth, panelHeight)};
  const engine::Vec2 inner = screen.panel.min + engine::Vec2(pad, pad);
  const float innerWidth = panelWidth - 2.0f * pad;
  screen.skip = {engine::Vec2(screen.panel.center().x - buttonWidth * 0.5f, inner.y),
                 engine::Vec2(buttonWidth, buttonHeight)};
  screen.bar = {engine::Vec2(inner.x, inner.y + buttonHeight + gap), engine::Vec2(innerWidth, barHeight)};
  screen.text = {engine::Vec2(inner.x, screen.bar.max().y + gap), engine::Vec2(innerWidth, textHeight)};
  return screen;
}

}  // namespace isles
