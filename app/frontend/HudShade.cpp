/*
 * Works out how far world-space labels fade near the overlay's panels. Begin stores the camera
 * matrix, the screen size and the panel boxes for the frame; CanvasAlpha then projects a canvas's
 * labels to pixels, merges them into one box and passes it to AlphaOf. Results are only as current
 * as the last Begin.
 */
#include "app/frontend/HudShade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace isles {
namespace {

bool OnScreenOverlay(const engine::UiDrawItem& item) {
  return item.canvas == nullptr || item.canvas->renderMode == engine::Canvas::RenderMode::ScreenOverlay;
}

HudShade::Box BoxOf(const std::array<engine::Vec3, 4>& corners) {
  HudShade::Box box{engine::Vec2(corners[0]), engine::Vec2(corners[0])};
  for (const engine::Vec3& c : corners) {
    box.min = glm::min(box.min, engine::Vec2(c));
    box.max = glm::max(box.max, engine::Vec2(c));
  }
  return box;
}

// The gap between two boxes: 0 when they touch or overlap.
float Gap(const HudShade::Box& a, const HudShade::Box& b) {
  // On each axis at most one difference is positive, and overlap clamps to 0. Boxes 3 pixels apart
  // in x and 4 in y have a gap of 5.
  const engine::Vec2 apart = glm::max(glm::max(b.min - a.max, a.min - b.max), engine::Vec2(0.0f));
  return glm::length(apart);
}

}  // namespace

void HudShade::Begin(const std::vector<engine::UiDrawItem>& items, const engine::Mat4& viewProjection,
                     const engine::Vec2& screenPixels) {
  viewProjection_ = viewProjection;
  // At least one pixel, so that the margin AlphaOf divides by cannot be zero.
  screen_ = glm::max(screenPixels, engine::Vec2(1.0f));
  panels_.clear();
  for (const engine::UiDrawItem& item : items) {
    if (item.graphic == nullptr || item.color.a <= 0.0f || !OnScreenOverlay(item) || item.canvas == nullptr)
      continue;
    // Only direct children of the canvas count as panels; graphics nested deeper are skipped.
    if (item.graphic->GetNode().GetParent() != &item.canvas->GetNode()) continue;
    panels_.push_back(BoxOf(item.corners));
  }
}

bool HudShade::ScreenBox(const engine::UiDrawItem& item, Box& out) const {
  bool first = true;
  for (const engine::Vec3& corner : item.corners) {
    const engine::Vec4 clip = viewProjection_ * engine::Vec4(corner, 1.0f);
    // At or behind the camera plane the division by w would blow up or mirror the point.
    if (clip.w <= 1e-6f) return false;
    // Clip space to pixels: an x of 0 after the division lands at half the screen width.
    const engine::Vec2 pixel = (engine::Vec2(clip) / clip.w * 0.5f + 0.5f) * screen_;
    if (first) {
      out = {pixel, pixel};
      first = false;
    } else {
      out.min = glm::min(out.min, pixel);
      out.max = glm::max(out.max, pixel);
    }
  }
  return true;
}

float HudShade::AlphaOf(const Box& labels) const {
  const float margin = kMarginFraction * screen_.y;
  float alpha = 1.0f;
  for (const Box& panel : panels_) {
    // On a screen 1000 pixels high the margin is 30. A gap of 15 gives t = 0.5 and alpha 0.5; a
    // gap of 7.5 gives t = 0.25 and about 0.16. The nearest panel wins through the minimum.
    const float t = std::clamp(Gap(labels, panel) / margin, 0.0f, 1.0f);
    alpha = std::min(alpha, t * t * (3.0f - 2.0f * t));
  }
  return alpha;
}

float HudShade::CanvasAlpha(const std::vector<engine::UiDrawItem>& items, std::size_t first,
                            std::size_t last) const {
  if (panels_.empty()) return 1.0f;
  bool any = false;
  Box labels;
  for (std::size_t i = first; i < last; ++i) {
    const engine::UiDrawItem& item = items[i];
    const auto* label = dynamic_cast<const engine::TextLabel*>(item.graphic);
    if (label == nullptr || label->text.empty()) continue;
    Box box;
    // A label with a corner behind the camera is left out; if no label remains, the canvas keeps
    // full alpha.
    if (!ScreenBox(item, box)) continue;
    if (!any) {
      labels = box;
      any = true;
    } else {
      labels.min = glm::min(labels.min, box.min);
      labels.max = glm::max(labels.max, box.max);
    }
  }
  return any ? AlphaOf(labels) : 1.0f;
}

}  // namespace isles
