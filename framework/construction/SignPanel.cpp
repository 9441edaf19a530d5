/*
 * Measures a layout group along both axes and derives the size of the panel behind it; fitting
 * then writes those sizes to the rectangles.
 */
#include "framework/construction/SignPanel.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace isles {

SignPanelSize MeasureSignPanel(engine::LayoutGroup& rows, engine::Vec2 margin, engine::Vec2 minimum) {
  SignPanelSize size;
  size.rows = {rows.ComputeSizes(engine::Axis::Horizontal).preferred,
               rows.ComputeSizes(engine::Axis::Vertical).preferred};
  // Width 100 with margin 10 and minimum 150 gives 150, since 120 is too small; width 200 gives
  // 220.
  size.panel = {std::max(minimum.x, size.rows.x + 2.0f * margin.x),
                std::max(minimum.y, size.rows.y + 2.0f * margin.y)};
  return size;
}

SignPanelSize FitSignPanel(engine::LayoutGroup& rows, engine::RectTransform* panel, engine::Vec2 margin,
                           engine::Vec2 minimum) {
  const SignPanelSize size = MeasureSignPanel(rows, margin, minimum);
  // Rows without a rectangle are skipped, and the panel is still sized.
  if (engine::RectTransform* own = engine::RectTransform::Of(rows.GetNode())) own->SetSizeDelta(size.rows);
  if (panel != nullptr) panel->SetSizeDelta(size.panel);
  return size;
}

}  // namespace isles
