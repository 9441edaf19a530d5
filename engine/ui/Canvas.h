#pragma once
// Canvas: the root of a UI tree. A screen-overlay canvas draws on top of the 3D scene, in screen pixels;
// a world-space canvas is a flat panel in the scene (labels over buildings, floating texts).
//
// A screen-overlay canvas that has no canvas above it drives its own RectTransform: its rectangle is the
// screen divided by the scale factor (in canvas units), centred on the screen, and its node is placed and
// scaled so that world coordinates below it are screen pixels (origin at the lower left, y up). Keep such a
// canvas at the top of the scene or under plain nodes at the origin. The scale factor is `scaleFactor` with
// ConstantPixelSize; with ScaleWithScreenSize it blends the screen-to-reference ratios of width and height
// (in log space) by `matchWidthOrHeight` (0 = width, 1 = height).
//
// Canvases that are not nested draw in `sortingOrder`, then in scene order (later on top).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class TypeRegistry;
class UiSystem;

class Canvas : public Component {
 public:
  enum class RenderMode : std::uint8_t { ScreenOverlay, WorldSpace };
  enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

  static void Register(TypeRegistry& types);

  RenderMode renderMode = RenderMode::ScreenOverlay;
  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                  // ConstantPixelSize
  Vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize, pixels
  float matchWidthOrHeight = 0.0f;           // ScaleWithScreenSize, 0..1

  ~Canvas() override;

  // No canvas above this one.
  bool IsRootCanvas() const;
  // This canvas places its own rectangle on the screen (a root screen-overlay canvas in a world).
  bool DrivesScreenRect() const;
  // Screen pixels per canvas unit (1 for world-space canvases).
  float GetScaleFactor() const;
  // The screen in canvas units (screen pixels / scale factor).
  Vec2 GetCanvasSize() const;
  RectTransform& GetRectTransform();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  Vec2 ScreenSize() const;

  UiSystem* system_ = nullptr;
  std::size_t systemIndex_ = 0;
};

}  // namespace engine
