#pragma once
// UiPainter: turns the world's UI draw list (engine::UiSystem::CollectDrawList) into sprite triangles — the
// screen-overlay canvases into one stream in screen pixels, the world-space canvases into another in world
// space. Text layouts are kept per label and redone only when the label's text, size, alignment, wrapping
// or box changes. World canvases fade where their labels would pass under the overlay's panels (HudShade).
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/HudShade.h"
#include "app/frontend/SpriteStream.h"
#include "app/frontend/TextLayout.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace isles {

class FontAtlas;
class SpriteAtlas;

class UiPainter {
 public:
  UiPainter(SpriteAtlas& sprites, const FontAtlas& font) : sprites_(sprites), font_(font) {}
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // `viewProjection` is the camera's that draws the world stream, `screenPixels` the overlay's size.
  void Build(const std::vector<engine::UiDrawItem>& items, SpriteStream& overlay, SpriteStream& world,
             const engine::Mat4& viewProjection, const engine::Vec2& screenPixels);

  std::size_t CachedLayouts() const { return layouts_.size(); }

 private:
  struct CachedText {
    std::string text;
    float fontSize = 0.0f;
    engine::Alignment alignment = engine::Alignment::UpperLeft;
    bool wordWrap = false;
    engine::Vec2 box{-1.0f};
    TextLayout layout;
    std::uint64_t seenFrame = 0;
  };

  void Append(const engine::UiDrawItem& item, SpriteStream& out, float alpha);

  SpriteAtlas& sprites_;
  const FontAtlas& font_;
  std::unordered_map<engine::ObjectId, CachedText> layouts_;
  std::uint64_t frame_ = 0;
  HudShade shade_;
};

}  // namespace isles
