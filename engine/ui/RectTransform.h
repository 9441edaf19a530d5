#pragma once
// RectTransform: the rectangle of a UI element (or of any laid-out node), placed in its parent's rectangle
// by anchors, a pivot, an anchored position and a size delta. It drives the x and y of its node's local
// position; z, rotation and scale stay the node's own, and its world corners go through the node's
// transform (on a screen-overlay canvas the world is the screen, in pixels).
//
// - Anchors (0..1 of the parent's rectangle) fix the element's corners to the parent; the size is the
//   anchors' span plus `sizeDelta`; the pivot (0..1 of the element) is its origin and what
//   `anchoredPosition` places, measured from the anchors' point under the pivot.
// - The parent's rectangle is that of the parent node's RectTransform; a node without one (a 3D node, the
//   scene root) counts as a zero rectangle at its origin, so there the anchored position is the local x, y.
// - Moving the node directly (a tween of its local position, a reparent that keeps the world pose) moves
//   the element: the anchored position follows the node. A reparent that keeps the local values keeps the
//   anchored position, so the element sits at its anchors in the new parent.
// - Values are brought up to date when they are read, so a change anywhere shows at once in every rect,
//   corner and node position read afterwards. A node's x, y that nobody reads catches up at the UI pass of
//   the frame (UiSystem, before the front end draws).
//
// Sibling order is draw order: later siblings draw over earlier ones.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class SceneNode;
class TypeRegistry;
class UiSystem;

class RectTransform final : public Component {
 public:
  static void Register(TypeRegistry& types);
  ~RectTransform() override;

  // --- placement ------------------------------------------------------------------------------------------
  Vec2 GetAnchorMin() const { return anchorMin_; }
  Vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMin(const Vec2& anchor);
  void SetAnchorMax(const Vec2& anchor);
  void SetAnchors(const Vec2& min, const Vec2& max);
  Vec2 GetPivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot);
  Vec2 GetAnchoredPosition();
  void SetAnchoredPosition(const Vec2& position);
  Vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vec2& sizeDelta);
  // The lower-left and upper-right corners relative to their anchors.
  Vec2 GetOffsetMin();
  Vec2 GetOffsetMax();
  void SetOffsetMin(const Vec2& offset);
  void SetOffsetMax(const Vec2& offset);
  // Makes the rectangle `size` long along `axis`, whatever the anchors' span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // --- results --------------------------------------------------------------------------------------------
  // In the element's own space: the origin is the pivot.
  Rect GetRect();
  Vec2 GetSize() { return GetRect().size; }
  // In the parent's local space (the node's own rotation and scale left out).
  Rect GetRectInParent();
  // Lower left, upper left, upper right, lower right, in world space.
  std::array<Vec3, 4> GetWorldCorners();
  // `worldPoint` seen in the element's plane lies inside its rectangle.
  bool ContainsWorldPoint(const Vec3& worldPoint);

  RectTransform* GetParentRect();
  // The canvas on this node or the nearest one above it, or null.
  Canvas* GetCanvas() const;
  // The rect transform on `node`, or null (cheaper than GetComponent; the UI passes call it per node).
  static RectTransform* Of(const SceneNode& node);

  // The UI components on the same node, as they register themselves (null when absent or gone).
  Graphic* GetGraphic() const { return graphic_.Get(); }
  Button* GetButton() const { return button_.Get(); }
  CanvasGroup* GetCanvasGroup() const { return canvasGroup_.Get(); }
  LayoutElement* GetLayoutElement() const { return layoutElement_.Get(); }
  LayoutGroup* GetLayoutGroup() const { return layoutGroup_.Get(); }

  // Brings this element up to date now (the reads do this themselves).
  void Refresh() { (void)GetRect(); }
  // Marks every rectangle out of date (a screen resize, a canvas or layout setting changed). Any rectangle
  // that changes size does this too: the epoch it bumps is what every cached result is checked against.
  static void InvalidateAll() { ++epoch_; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Button;
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class LayoutElement;
  friend class LayoutGroup;
  friend class UiSystem;

  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };

  // Brackets a run of reads with no game code in between (the UI pass, hit tests, the draw list).
  static void BeginPass() {
    ++pass_;
    inPass_ = true;
  }
  static void EndPass() { inPass_ = false; }

  bool IsFresh();
  // Nothing this element depends on has changed since it was last found fresh: no rectangle changed size, its
  // node was not moved or reparented, its values were not written around the setters. A screen canvas's own
  // rectangle follows the screen, so it always takes the full check.
  bool UnchangedSinceFresh() const;
  void MarkFresh();
  void Recompute();
  Inputs CurrentInputs() const { return {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_}; }
  Vec2 AnchorReference(const Rect& parentRect) const;
  void DriveAsScreenCanvas(Canvas& canvas);
  void MarkParentLayoutDirty();
  void FindSiblings();
  // A layout group places this child along one axis: anchors to the parent's left (x) or top (y) edge.
  void SetAlongAxis(int axis, float offsetFromEdge, float size);

  // Authoring values (what scene data sets).
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};

  // What the last update saw and wrote.
  Inputs applied_{Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(100.0f)};
  Vec2 appliedLocal_{0.0f};
  Rect appliedParentRect_{};
  ObjectId parentNodeId_{};
  Ref<RectTransform> parentRect_;
  bool hasParentRect_ = false;
  Rect rect_{Vec2(-50.0f), Vec2(100.0f)};
  std::uint64_t freshEpoch_ = 0;
  std::uint32_t freshNodeVersion_ = 0;  // the node's transform version when this element was last found fresh
  bool everUpdated_ = false;

  UiSystem* system_ = nullptr;  // the UI pass that refreshes this element, while enabled
  std::size_t systemIndex_ = 0;
  // Siblings, set by themselves when they wake (and found by this one when it wakes after them).
  Ref<Canvas> canvas_;
  Ref<LayoutGroup> layoutGroup_;
  Ref<LayoutElement> layoutElement_;
  Ref<Graphic> graphic_;
  Ref<Button> button_;
  Ref<CanvasGroup> canvasGroup_;

  // Within one UI pass no game code runs, so a rectangle found fresh stays fresh until something changes
  // (which bumps the epoch): the pass checks each parent once, not once per child.
  std::uint64_t verifiedPass_ = 0;
  static inline std::uint64_t epoch_ = 1;
  static inline std::uint64_t pass_ = 1;
  static inline bool inPass_ = false;
};

}  // namespace engine
