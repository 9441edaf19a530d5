/*
 * Walks the UI draw list in order and appends each visible item's triangles to the overlay or
 * world stream. Build splits the list into runs sharing a canvas, gets one fade per run and passes
 * each item to Append, which draws an image directly or a label through its cached layout. Neither
 * stream is cleared here, so the caller decides when a frame's triangles start over.
 */
#include "app/frontend/UiPainter.h"

#include "app/frontend/FontAtlas.h"
#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/UiGeometry.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace isles {

void UiPainter::Build(const std::vector<engine::UiDrawItem>& items, SpriteStream& overlay, SpriteStream& world,
                      const engine::Mat4& viewProjection, const engine::Vec2& screenPixels) {
  ++frame_;
  // Receives the whole list before any run asks for its fade.
  shade_.Begin(items, viewProjection, screenPixels);
  // Items come canvas by canvas: a world canvas's run shares the fade of its labels.
  for (std::size_t first = 0; first < items.size();) {
    const engine::Canvas* canvas = items[first].canvas;
    std::size_t last = first + 1;
    while (last < items.size() && items[last].canvas == canvas) ++last;
    // Items without a canvas count as on-screen and are never faded.
    const bool onScreen = canvas == nullptr || canvas->renderMode == engine::Canvas::RenderMode::ScreenOverlay;
    const float alpha = onScreen ? 1.0f : shade_.CanvasAlpha(items, first, last);
    if (alpha > 0.0f) {
      for (std::size_t i = first; i < last; ++i) Append(items[i], onScreen ? overlay : world, alpha);
    }
    first = last;
  }
  // Labels that were not drawn for a while let their layouts go.
  if (frame_ % 120 == 0)
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.seenFrame + 120 < frame_; });
}

void UiPainter::Append(const engine::UiDrawItem& item, SpriteStream& out, float alpha) {
  if (item.graphic == nullptr || item.color.a * alpha <= 0.0f) return;
  const UiPlacement at{item.graphic->GetNode().GetLocalToWorld(), item.graphic->GetRectTransform().GetRect()};
  const std::uint32_t rgba = PackColor({item.color.r, item.color.g, item.color.b, item.color.a * alpha});

  if (const auto* image = dynamic_cast<const engine::ImageElement*>(item.graphic)) {
    const ImageShape shape{image->type,          image->fillMethod,      image->fillOrigin,
                           image->fillClockwise, image->GetFillAmount(), image->preserveAspect};
    AppendImage(out, at, sprites_.Get(sprites_.Find(image->sprite)), shape, rgba);
  } else if (const auto* label = dynamic_cast<const engine::TextLabel*>(item.graphic)) {
    if (!font_.IsLoaded() || label->text.empty()) return;
    CachedText& cached = layouts_[label->GetObjectId()];
    cached.seenFrame = frame_;
    // Colour and boldness are absent because they are applied when the quads are emitted, so
    // changing them needs no new layout. A new entry's box of -1 by -1 differs from any ordinary
    // rectangle, which forces the first build.
    if (cached.text != label->text || cached.fontSize != label->fontSize || cached.alignment != label->alignment ||
        cached.wordWrap != label->wordWrap || cached.box != at.rect.size) {
      cached.text = label->text;
      cached.fontSize = label->fontSize;
      cached.alignment = label->alignment;
      cached.wordWrap = label->wordWrap;
      cached.box = at.rect.size;
      // The text is passed as a view of the cached copy, so the copy must be updated first.
      cached.layout.Build(font_, {cached.text, cached.fontSize, cached.alignment, cached.wordWrap, cached.box});
    }
    AppendText(out, at, cached.layout, rgba, label->bold);
  }
}

}  // namespace isles
