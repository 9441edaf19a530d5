#pragma once
// SignPanel: a sign's backing panel sized to the rows it holds. A product site lists money and each product
// in a row of badges; with three or four of them a fixed panel would let the outer badges hang off its
// edges, and with one it would be mostly empty. The rows' layout group tells how much room its active rows
// take (LayoutGroup::ComputeSizes); the rows' rectangle is made exactly that big and the panel that plus a
// margin on every side, never smaller than `minimum` (so a lone badge still sits on a round-ish plate).
#include "engine/core/Math.h"

namespace engine {
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace isles {

struct SignPanelSize {
  engine::Vec2 rows{0.0f};   // the rows' own rectangle
  engine::Vec2 panel{0.0f};  // the backing panel around them
};

// What `rows` needs and the panel around it; canvas units.
SignPanelSize MeasureSignPanel(engine::LayoutGroup& rows, engine::Vec2 margin, engine::Vec2 minimum);

// Applies MeasureSignPanel: resizes the rows' rectangle and, when given, the panel's. Returns the sizes set.
SignPanelSize FitSignPanel(engine::LayoutGroup& rows, engine::RectTransform* panel, engine::Vec2 margin,
                           engine::Vec2 minimum);

}  // namespace isles
