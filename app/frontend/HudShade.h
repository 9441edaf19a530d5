#pragma once
// HudShade: world labels (a sign's amount, the count over a pile, a floating reward) fade out where they
// would pass under a panel of the screen overlay, instead of showing through the HUD's translucent panels
// and mixing with its counters. A panel is a graphic placed directly on a screen-overlay root canvas (the
// HUD's boxes, a popup's backdrop) that is drawn at all. A world canvas fades as a whole, by how close the
// screen box of its labels comes to the nearest panel: fully shown from kMarginFraction of the screen height
// away, gone once the box touches a panel. A world canvas without a label never fades.
//
// Begin() once a frame with the frame's draw list, then CanvasAlpha() per world canvas. Its lists keep their
// room from frame to frame, so a steady frame allocates nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace isles {

class HudShade {
 public:
  static constexpr float kMarginFraction = 0.03f;

  // Screen boxes are pixels, origin at the lower left, y up (as the overlay's corners are).
  struct Box {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
  };

  void Begin(const std::vector<engine::UiDrawItem>& items, const engine::Mat4& viewProjection,
             const engine::Vec2& screenPixels);

  // The alpha factor of the world canvas whose items are items[first, last): 1 when it has no label.
  float CanvasAlpha(const std::vector<engine::UiDrawItem>& items, std::size_t first, std::size_t last) const;

  // The factor for a screen box of labels: 1 from the margin on, 0 on a panel, smooth between.
  float AlphaOf(const Box& labels) const;
  // The screen box of a world-space item's corners; false when a corner lies behind the camera.
  bool ScreenBox(const engine::UiDrawItem& item, Box& out) const;

  const std::vector<Box>& Panels() const { return panels_; }

 private:
  std::vector<Box> panels_;
  engine::Mat4 viewProjection_{1.0f};
  engine::Vec2 screen_{1.0f};
};

}  // namespace isles
