/*
 * Works out how a canvas maps to the screen and keeps it listed with the UiSystem while it is
 * enabled. Awake links the canvas to its RectTransform, adding one if needed; OnEnable and
 * OnDisable then add and remove the listing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::~Canvas() {
  // Covers destruction while still listed, which would leave the system with a dangling canvas.
  if (system_ != nullptr) system_->Remove(*this);
}

bool Canvas::IsRootCanvas() const {
  const SceneNode* parent = GetNode().GetParent();
  // The search starts at the parent, because from its own node it would find this canvas.
  return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

bool Canvas::DrivesScreenRect() const {
  return renderMode == RenderMode::ScreenOverlay && GetWorld() != nullptr && IsRootCanvas();
}

Vec2 Canvas::ScreenSize() const { return UiSystem::ScreenPixels(); }

float Canvas::GetScaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  // A factor of zero or less falls back to 1, as GetCanvasSize divides by the result.
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const Vec2 screen = ScreenSize();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Width at 2 times and height at 0.5 times the reference give logs 1 and -1. A match of 0.5
  // yields 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::GetCanvasSize() const { return ScreenSize() / GetScaleFactor(); }

RectTransform& Canvas::GetRectTransform() {
  RectTransform* rect = RectTransform::Of(GetNode());
  if (rect == nullptr) rect = &GetNode().AddComponent<RectTransform>();
  return *rect;
}

void Canvas::Awake() {
  RectTransform& rect = GetRectTransform();
  // Replaces any earlier link, unlike the button and graphic links, which keep the first.
  rect.canvas_ = this;
  RectTransform::InvalidateAll();
}

void Canvas::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<UiSystem>().Add(*this);
}

void Canvas::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
}

void Canvas::Register(TypeRegistry& types) {
  types.ComponentClass<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
