#pragma once
// UiSystem: the UI of one world — the canvases, the layout pass and hit testing of screen points. Made on
// first use by World::GetSystem<UiSystem>(). The screen size is the device's, kept by Screen (engine/camera):
// the UI reads it there, and SetScreenSize sets it there.
//
// In the render stage, before the front end draws (kOrderInStage), it lays out the layout groups that
// changed or whose children changed (parents first) and brings every enabled rectangle's node up to date.
// At rest that is a cheap check per element; nothing is allocated once the lists have grown. Hit tests cover screen-overlay
// canvases: the topmost graphic under the point that catches points wins (draw order: canvases by sorting
// order then scene order, children over parents, later siblings over earlier ones); the button that takes
// the click is the nearest one on that graphic's node or above it. World-space canvases only draw.
//
// Screen points are pixels, origin at the lower left, y up.
#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/reflect/Color.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;
class SceneNode;
class World;

struct UiHit {
  Ref<Graphic> graphic;  // what was hit; null when nothing was
  Ref<Button> button;    // what takes the click; null when the graphic belongs to no button
  explicit operator bool() const { return static_cast<bool>(graphic); }
};

// One graphic to draw, in draw order. Valid until the scene changes; the front end uses it at once.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it belongs to
  std::array<Vec3, 4> corners{};   // lower left, upper left, upper right, lower right, world space
  Color color;                     // with canvas-group alpha and button tint applied
};

class UiSystem final : public WorldSystem {
 public:
  static constexpr int kOrderInStage = -100;
  static inline const Vec2 kDefaultScreenSize{static_cast<float>(Screen::kDefaultWidth),
                                              static_cast<float>(Screen::kDefaultHeight)};

  explicit UiSystem(World& world) : world_(world) {}
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Current();

  // Sets Screen's size (whole pixels, at least 1), keeping its density.
  void SetScreenSize(const Vec2& pixels);
  Vec2 GetScreenSize() const { return ScreenPixels(); }
  // Screen's size; the first read after it changed marks every rectangle out of date.
  static Vec2 ScreenPixels();

  // The layout pass of the frame, run now.
  void RebuildLayouts();

  // Enabled root canvases on active nodes, in draw order (later on top).
  void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);
  UiHit HitTest(const Vec2& screenPoint);
  // Clicks the button under the point; false when there is none or it is not interactable.
  bool ClickAt(const Vec2& screenPoint);
  // Every visible graphic of every root canvas, canvas by canvas in draw order (appended to `out`).
  void CollectDrawList(std::vector<UiDrawItem>& out);

  // Told of every Button::Click() in this world, before the button decides (a replay recorder keeps the
  // clicks that come from outside a frame). One observer; an empty function removes it.
  void SetClickObserver(std::function<void(Button&)> observer) { clickObserver_ = std::move(observer); }
  void NotifyClick(Button& button) {
    if (clickObserver_) clickObserver_(button);
  }

  std::size_t CanvasCount() const { return canvases_.size(); }
  std::size_t LayoutGroupCount() const { return groups_.size(); }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Render; }
  void Step(FrameStage stage, float dt) override { RebuildLayouts(); }
  int OrderInStage() const override { return kOrderInStage; }

 private:
  friend class RectTransform;
  friend class Canvas;
  friend class LayoutGroup;
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T& item);
  void Add(RectTransform& rect);
  void Remove(RectTransform& rect);
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(LayoutGroup& group);
  void Remove(LayoutGroup& group);

  UiHit HitCanvases(const Vec3& point);

  std::function<void(Button&)> clickObserver_;
  Graphic* HitIn(SceneNode& node, const Vec3& point, bool blocks);
  void DrawIn(SceneNode& node, const Canvas& canvas, float alpha, std::vector<UiDrawItem>& out);

  World& world_;
  std::vector<RectTransform*> rects_;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> groups_;
  std::vector<std::pair<int, LayoutGroup*>> groupOrder_;  // scratch of the layout pass
  std::vector<Canvas*> canvasOrder_;                      // scratch of hit tests
};

}  // namespace engine
