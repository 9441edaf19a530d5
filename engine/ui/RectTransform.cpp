/*
 * Keeps each cached rectangle, and the x and y of its node, in step with the anchors, pivot and
 * parent by checking on every read. GetRect asks IsFresh and falls back to Recompute, which first
 * brings the parent up to date and runs its pending layout; that layout calls back into
 * SetAlongAxis. A static epoch shared by all rectangles invalidates them together. Setters refresh
 * before and after writing, so a pending node move is absorbed first and the result is applied at
 * once.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Finds the point between the two anchors at the pivot's fraction, in the parent's space, whose
// origin is the parent's pivot. For a parent running from -50 to 50, anchors 0 and 1 with pivot
// 0.5 give 0, and both anchors at 1 give 50.
Vec2 AnchorPoint(const Rect& parent, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot) {
  const Vec2 low = parent.min + anchorMin * parent.size;
  const Vec2 high = parent.min + anchorMax * parent.size;
  return low + (high - low) * pivot;
}

ObjectId ParentIdOf(const SceneNode& node) {
  const SceneNode* parent = node.GetParent();
  return parent != nullptr ? parent->GetObjectId() : ObjectId{};
}

}  // namespace

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return AnchorPoint(parentRect, anchorMin_, anchorMax_, pivot_);
}

// --- freshness ----------------------------------------------------------------------------------------------

bool RectTransform::IsFresh() {
  // The checks run from cheap to costly: the shared epoch, this pass's earlier answer, the
  // element's own node and values, and last the walk up through the parents.
  if (!everUpdated_ || freshEpoch_ != epoch_) return false;
  if (inPass_ && verifiedPass_ == pass_) return true;
  const SceneNode& node = GetNode();
  if (ParentIdOf(node) != parentNodeId_) return false;
  const Vec3& local = node.GetLocalPosition();
  if (local.x != appliedLocal_.x || local.y != appliedLocal_.y) return false;
  if (!(CurrentInputs() == applied_)) return false;
  if (const Canvas* canvas = canvas_.Get(); canvas != nullptr && canvas->DrivesScreenRect()) {
    if (canvas->GetCanvasSize() != sizeDelta_ || node.GetLocalScale().x != canvas->GetScaleFactor()) return false;
  }
  // hasParentRect_ tells an element that never had a parent rectangle from one whose parent
  // rectangle has since gone, which must be recomputed.
  if (hasParentRect_) {
    RectTransform* parent = parentRect_.Get();
    if (parent == nullptr || !parent->IsFresh()) return false;
  }
  MarkFresh();
  return true;
}

// Skips the walk up the parents that IsFresh makes: the epoch stands for their sizes and the
// node's version for its own moves. An element that has registered a canvas fails here, whether or
// not that canvas drives the screen rectangle.
bool RectTransform::UnchangedSinceFresh() const {
  return everUpdated_ && freshEpoch_ == epoch_ && canvas_.GetObjectId() == ObjectId{} &&
         GetNode().GetTransformVersion() == freshNodeVersion_ && CurrentInputs() == applied_;
}

void RectTransform::MarkFresh() {
  if (inPass_) verifiedPass_ = pass_;
  freshNodeVersion_ = GetNode().GetTransformVersion();
}

RectTransform* RectTransform::Of(const SceneNode& node) {
  // An exact type test: RectTransform is final, and this runs for every node of every UI pass.
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    Component& c = node.GetComponentAt(i);
    if (typeid(c) == typeid(RectTransform) && !c.IsDestroyRequested()) return static_cast<RectTransform*>(&c);
  }
  return nullptr;
}

void RectTransform::Recompute() {
  SceneNode& node = GetNode();
  SceneNode* parentNode = node.GetParent();
  RectTransform* parent = parentNode != nullptr ? Of(*parentNode) : nullptr;
  // A pending layout of the parent's group places this element; run it first (it updates this element).
  if (parent != nullptr) {
    if (LayoutGroup* group = parent->layoutGroup_.Get();
        group != nullptr && group->IsDirty() && group->IsActiveAndEnabled()) {
      // The layout normally places this element and leaves it fresh. A child that ignores layout,
      // or a group already in the middle of rebuilding, leaves it stale, and the work below goes
      // on.
      group->Rebuild();
      if (IsFresh()) return;
    }
  }

  const ObjectId parentId = ParentIdOf(node);
  const bool parentChanged = !everUpdated_ || parentId != parentNodeId_;
  const Rect parentRect = parent != nullptr ? parent->GetRect() : Rect{};
  parentRect_ = parent;
  hasParentRect_ = parent != nullptr;

  Canvas* canvas = canvas_.Get();
  if (canvas != nullptr && canvas->DrivesScreenRect()) {
    DriveAsScreenCanvas(*canvas);
  } else {
    // On the first update appliedLocal_ is zero, so a node already placed elsewhere supplies the
    // anchored position, unless scene data has set one.
    const Vec3 local = node.GetLocalPosition();
    const Vec2 localXY(local);
    // The node was moved directly (and the anchored position was not set meanwhile): follow the node.
    if (localXY != appliedLocal_ && anchoredPosition_ == applied_.anchoredPosition) {
      // Under the same parent, the move was made against the old parent rectangle, so that is what
      // it is measured from. With both anchors at 1, a parent growing from 100 to 200 around its
      // centre and a node moved from 50 to 40, the anchored position becomes -10 and the node ends
      // up at 90.
      const Vec2 reference =
          parentChanged ? AnchorReference(parentRect)
                        : AnchorPoint(appliedParentRect_, applied_.anchorMin, applied_.anchorMax, applied_.pivot);
      anchoredPosition_ = localXY - reference;
    }
    const Vec2 placed = AnchorReference(parentRect) + anchoredPosition_;
    if (placed != localXY) node.SetLocalPosition(Vec3(placed, local.z));
    appliedLocal_ = placed;
  }

  // Anchors 0 and 1 in a parent of 200 with a size delta of -20 give 180; with pivot 0.5 the
  // rectangle starts at -90.
  const Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size + sizeDelta_;
  const Rect rect{-pivot_ * size, size};
  appliedParentRect_ = parentRect;
  parentNodeId_ = parentId;
  applied_ = CurrentInputs();
  everUpdated_ = true;
  // Only a new size or pivot gets in here. A plain move leaves the epoch alone, because children
  // are placed relative to this rectangle's own origin.
  if (!(rect == rect_)) {
    rect_ = rect;
    ++epoch_;
    // Its own children move with it, and a group it sits in may make room for it.
    if (LayoutGroup* group = layoutGroup_.Get()) group->MarkDirty();
    if (parent != nullptr) {
      if (LayoutGroup* group = parent->layoutGroup_.Get()) group->MarkDirty();
    }
  }
  // Taken after the MarkDirty calls, which may bump the epoch again; an earlier copy would leave
  // this element stale at once.
  freshEpoch_ = epoch_;
  MarkFresh();
}

// Overwrites the authored placement so the canvas covers the screen. A canvas size of 960 by 540
// at scale 2 gives a screen of 1920 by 1080, with the node at (960, 540). The local position is
// read back afterwards, as a parent's transform can make it differ from the world position.
void RectTransform::DriveAsScreenCanvas(Canvas& canvas) {
  SceneNode& node = GetNode();
  const float scale = canvas.GetScaleFactor();
  const Vec2 screen = canvas.GetCanvasSize() * scale;
  anchorMin_ = anchorMax_ = Vec2(0.0f);
  pivot_ = Vec2(0.5f);
  sizeDelta_ = canvas.GetCanvasSize();
  const Vec3 position(screen * 0.5f, 0.0f);
  if (node.GetPosition() != position) node.SetPosition(position);
  if (node.GetRotation() != kIdentityRotation) node.SetRotation(kIdentityRotation);
  if (node.GetLocalScale() != Vec3(scale)) node.SetLocalScale(Vec3(scale));
  appliedLocal_ = Vec2(node.GetLocalPosition());
  anchoredPosition_ = appliedLocal_;
}

Rect RectTransform::GetRect() {
  if (!IsFresh()) Recompute();
  return rect_;
}

// --- placement ----------------------------------------------------------------------------------------------

Vec2 RectTransform::GetAnchoredPosition() {
  Refresh();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  Refresh();  // a pending direct move of the node must not overwrite the new value
  anchoredPosition_ = position;
  Refresh();
}

void RectTransform::SetAnchorMin(const Vec2& anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(const Vec2& anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
  Refresh();
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}

// The anchored position is kept, so the rectangle shifts around it: at size 100 with both anchors
// on one point, going from pivot 0.5 to 0 turns -50..50 into 0..100.
void RectTransform::SetPivot(const Vec2& pivot) {
  Refresh();
  pivot_ = pivot;
  Refresh();
}

void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
  Refresh();
  sizeDelta_ = sizeDelta;
  Refresh();
}

Vec2 RectTransform::GetOffsetMin() {
  Refresh();
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vec2 RectTransform::GetOffsetMax() {
  Refresh();
  return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(const Vec2& offset) {
  const Vec2 shift = offset - GetOffsetMin();
  // The opposite corner stays put. With size delta 100, pivot 0.5 and anchored position 10, the
  // offsets are -40 and 60; moving the minimum to -30 gives 90 and 15, and the maximum is still
  // 60.
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (Vec2(1.0f) - pivot_);
  Refresh();
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
  const Vec2 shift = offset - GetOffsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Refresh();
  const int i = static_cast<int>(axis);
  // In a parent of 200 with anchors 0 and 1, a size of 150 needs a delta of -50.
  sizeDelta_[i] = size - appliedParentRect_.size[i] * (anchorMax_[i] - anchorMin_[i]);
  Refresh();
}

void RectTransform::SetAlongAxis(int axis, float offsetFromEdge, float size) {
  Refresh();
  if (axis == 0) {
    anchorMin_.x = anchorMax_.x = 0.0f;
    sizeDelta_.x = size;
    anchoredPosition_.x = offsetFromEdge + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = 1.0f;
    sizeDelta_.y = size;
    // Offsets count down from the top while y grows upwards, hence the signs: offset 10, size 40
    // and pivot 0.5 give -30, a span from -10 to -50.
    anchoredPosition_.y = -offsetFromEdge - size * (1.0f - pivot_.y);
  }
  Refresh();
}

// --- results ------------------------------------------------------------------------------------------------

Rect RectTransform::GetRectInParent() {
  const Rect rect = GetRect();
  return {appliedLocal_ + rect.min, rect.size};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
  // Must come before the node's transform is used, since it may move the node.
  const Rect r = GetRect();
  const SceneNode& node = GetNode();
  const Vec2 lo = r.min, hi = r.max();
  return {node.TransformPoint(Vec3(lo.x, lo.y, 0.0f)), node.TransformPoint(Vec3(lo.x, hi.y, 0.0f)),
          node.TransformPoint(Vec3(hi.x, hi.y, 0.0f)), node.TransformPoint(Vec3(hi.x, lo.y, 0.0f))};
}

bool RectTransform::ContainsWorldPoint(const Vec3& worldPoint) {
  const Rect r = GetRect();
  // Dropping z projects the point onto the element's plane.
  return r.Contains(Vec2(GetNode().InverseTransformPoint(worldPoint)));
}

RectTransform* RectTransform::GetParentRect() {
  Refresh();
  return parentRect_.Get();
}

Canvas* RectTransform::GetCanvas() const { return GetNode().GetComponentInParent<Canvas>(true); }

// --- hooks --------------------------------------------------------------------------------------------------

void RectTransform::MarkParentLayoutDirty() {
  const SceneNode* parentNode = GetNode().GetParent();
  const RectTransform* parent = parentNode != nullptr ? Of(*parentNode) : nullptr;
  if (parent == nullptr) return;
  if (LayoutGroup* group = parent->layoutGroup_.Get()) group->MarkDirty();
}

// Picks up siblings that woke before this rectangle existed; links already made are kept.
void RectTransform::FindSiblings() {
  SceneNode& node = GetNode();
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    Component* c = &node.GetComponentAt(i);
    if (c->IsDestroyRequested()) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas != nullptr && !canvas_) canvas_ = canvas;
    if (auto* group = dynamic_cast<LayoutGroup*>(c); group != nullptr && !layoutGroup_) layoutGroup_ = group;
    if (auto* element = dynamic_cast<LayoutElement*>(c); element != nullptr && !layoutElement_)
      layoutElement_ = element;
    if (auto* graphic = dynamic_cast<Graphic*>(c); graphic != nullptr && !graphic_) graphic_ = graphic;
    if (auto* button = dynamic_cast<Button*>(c); button != nullptr && !button_) button_ = button;
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group != nullptr && !canvasGroup_) canvasGroup_ = group;
  }
}

void RectTransform::Awake() {
  // Comes before Refresh, which consults the canvas and the layout group.
  FindSiblings();
  InvalidateAll();  // a new rectangle may be the parent of rectangles that counted none
  Refresh();
}

RectTransform::~RectTransform() {
  if (system_ != nullptr) system_->Remove(*this);
  InvalidateAll();  // rectangles placed in this one now count a zero rectangle
}

void RectTransform::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<UiSystem>().Add(*this);
  MarkParentLayoutDirty();
}

void RectTransform::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
  MarkParentLayoutDirty();
}

void RectTransform::Register(TypeRegistry& types) {
  // These point at the members themselves, so a write through them runs no setter; IsFresh notices
  // it by comparing the values with applied_.
  types.ComponentClass<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine
