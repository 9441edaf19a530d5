/*
 * Keeps the lists of registered rectangles, canvases and layout groups, and walks the node trees
 * to lay out, hit-test and draw them. RebuildLayouts rebuilds dirty groups from the top down, then
 * refreshes the rectangles. Hit tests and draw collection start from the same sorted canvas list,
 * held in one shared scratch vector; HitIn visits a tree in the reverse of DrawIn's order, so its
 * first match is the graphic drawn last.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Length of the parent chains in TreeOrderLess, the node itself included. The comparison relies on
// both chains reaching their root, so on nodes at most 63 levels below it.
constexpr int kMaxDepth = 64;

// A root has depth 0. RebuildLayouts sorts by this, so a group comes before the groups beneath it.
int DepthOf(const SceneNode& node) {
  int depth = 0;
  for (const SceneNode* n = node.GetParent(); n != nullptr; n = n->GetParent()) ++depth;
  return depth;
}

// Scene (pre-)order of two nodes that are not ancestors of one another.
bool TreeOrderLess(const SceneNode& a, const SceneNode& b) {
  const SceneNode* chainA[kMaxDepth];
  const SceneNode* chainB[kMaxDepth];
  int na = 0, nb = 0;
  for (const SceneNode* n = &a; n != nullptr && na < kMaxDepth; n = n->GetParent()) chainA[na++] = n;
  for (const SceneNode* n = &b; n != nullptr && nb < kMaxDepth; n = n->GetParent()) chainB[nb++] = n;
  // Chains run from node to root, so both walks start at the far end. For root/A/X against root/B,
  // i starts at 2 and j at 1; the next entries, A and B, differ at once, and their sibling indices
  // decide.
  int i = na - 1, j = nb - 1;
  if (chainA[i] != chainB[j]) return chainA[i]->GetSiblingIndex() < chainB[j]->GetSiblingIndex();
  while (i > 0 && j > 0 && chainA[i - 1] == chainB[j - 1]) {
    --i;
    --j;
  }
  // A node compared with itself gives false, as std::sort requires of its ordering.
  if (i == 0 || j == 0) return i == 0 && j != 0;  // an ancestor comes first
  return chainA[i - 1]->GetSiblingIndex() < chainB[j - 1]->GetSiblingIndex();
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Swap-remove by the index each item keeps, so adding and removing cost O(1).
template <class T>
void UiSystem::AddTo(std::vector<T*>& list, T& item) {
  // An item that already belongs to a system is left alone, so adding it twice cannot list it
  // twice.
  if (item.system_ != nullptr) return;
  item.system_ = this;
  item.systemIndex_ = list.size();
  list.push_back(&item);
}

template <class T>
void UiSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  if (item.system_ != this) return;
  const std::size_t index = item.systemIndex_;
  // Removing b from [a, b, c] moves c into slot 1, records 1 as its index and drops the last slot.
  // For the last item this is a self-assignment. List order is not kept, so code that needs an
  // order sorts for itself.
  list[index] = list.back();
  list[index]->systemIndex_ = index;
  list.pop_back();
  item.system_ = nullptr;
}

void UiSystem::Add(RectTransform& rect) { AddTo(rects_, rect); }
void UiSystem::Remove(RectTransform& rect) { RemoveFrom(rects_, rect); }
void UiSystem::Add(Canvas& canvas) { AddTo(canvases_, canvas); }
void UiSystem::Remove(Canvas& canvas) { RemoveFrom(canvases_, canvas); }
void UiSystem::Add(LayoutGroup& group) { AddTo(groups_, group); }
void UiSystem::Remove(LayoutGroup& group) { RemoveFrom(groups_, group); }

UiSystem& UiSystem::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "UI used with no world alive");
  return world->GetSystem<UiSystem>();
}

void UiSystem::SetScreenSize(const Vec2& pixels) {
  // Rounds first, then clamps: (0.4, 719.6) becomes (1, 720). An unchanged size returns before
  // Screen is touched.
  const Vec2 size = glm::max(glm::round(pixels), Vec2(1.0f));
  if (size == ScreenPixels()) return;
  Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y), Screen::Dpi());
}

Vec2 UiSystem::ScreenPixels() {
  // Screen outlives worlds and the rectangles' epoch is program-wide too, so one remembered version serves.
  static std::uint32_t seenVersion = Screen::Version();
  // The first call has just stored the current version, so it invalidates nothing; later calls do
  // so once per version change they see.
  if (Screen::Version() != seenVersion) {
    seenVersion = Screen::Version();
    RectTransform::InvalidateAll();
  }
  return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void UiSystem::RebuildLayouts() {
  ScreenPixels();  // a resize since the last pass invalidates the rectangles before they are checked
  // Children added, removed, reordered or switched on or off since the last pass: no setter saw those.
  for (LayoutGroup* group : groups_) {
    // The signature of an inactive group is not updated, so child changes made while it is off are
    // still noticed once it is active again.
    if (!group->IsActiveAndEnabled()) continue;
    const std::uint64_t signature = group->ChildSignature();
    if (signature != group->childSignature_) {
      group->childSignature_ = signature;
      group->MarkDirty();
    }
  }
  groupOrder_.clear();
  for (LayoutGroup* group : groups_) {
    if (group->IsDirty() && group->IsActiveAndEnabled()) groupOrder_.emplace_back(DepthOf(group->GetNode()), group);
  }
  // Groups at equal depth cannot contain one another, so their order among themselves does not
  // matter.
  std::sort(groupOrder_.begin(), groupOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  RectTransform::BeginPass();
  for (auto& [depth, group] : groupOrder_) {
    // The flag is read again when the group's turn comes, so one that is no longer dirty by then
    // is skipped.
    if (group->IsDirty()) group->Rebuild();
  }
  // Most frames change no rectangle: only elements whose node moved or whose values were written need the full
  // check. A rectangle that changes size meanwhile puts every other one in doubt, and then all are checked.
  const std::uint64_t epoch = RectTransform::epoch_;
  for (RectTransform* rect : rects_) {
    if (!rect->UnchangedSinceFresh()) rect->Refresh();
  }
  // The epoch was noted after the rebuilds, so only a change during the loop above leads to this
  // second sweep.
  if (RectTransform::epoch_ != epoch) {
    for (RectTransform* rect : rects_) rect->Refresh();
  }
  RectTransform::EndPass();
}

void UiSystem::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  // Entries already in the caller's vector keep their place; only those appended from here on are
  // sorted.
  const std::size_t first = out.size();
  for (Canvas* canvas : canvases_) {
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return TreeOrderLess(a->GetNode(), b->GetNode());
  });
}

// Finds the topmost graphic in a subtree by trying children from last to first, then the node
// itself. Parent rectangles do not prune the search, so a child lying outside its parent can still
// be hit.
Graphic* UiSystem::HitIn(SceneNode& node, const Vec3& point, bool blocks) {
  if (!node.IsActiveInHierarchy()) return nullptr;
  RectTransform* rect = RectTransform::Of(node);
  // An enabled group can only switch blocking off for its subtree, unless it ignores its parents:
  // under a non-blocking parent, a blocking group still yields false, but with ignoreParentGroups
  // it yields true.
  if (const CanvasGroup* group = rect != nullptr ? rect->GetCanvasGroup() : nullptr;
      group != nullptr && group->IsEnabled())
    blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
  for (std::size_t i = node.GetChildCount(); i-- > 0;) {
    if (Graphic* hit = HitIn(node.GetChild(i), point, blocks)) return hit;
  }
  // Tested after the children, because a group further down may have turned blocking back on for
  // its own subtree.
  if (!blocks || rect == nullptr) return nullptr;
  Graphic* graphic = rect->GetGraphic();
  if (graphic == nullptr || !graphic->IsEnabled() || !graphic->raycastTarget) return nullptr;
  return rect->ContainsWorldPoint(point) ? graphic : nullptr;
}

UiHit UiSystem::HitTest(const Vec2& screenPoint) {
  canvasOrder_.clear();
  GetCanvasesInDrawOrder(canvasOrder_);
  const Vec3 point(screenPoint, 0.0f);
  RectTransform::BeginPass();
  // HitCanvases returns from several places, so the pass is opened and closed around it here.
  const UiHit hit = HitCanvases(point);
  RectTransform::EndPass();
  return hit;
}

UiHit UiSystem::HitCanvases(const Vec3& point) {
  // Last drawn is tried first. The decrement inside the condition keeps the unsigned index from
  // wrapping in the body, also for an empty list.
  for (std::size_t i = canvasOrder_.size(); i-- > 0;) {
    Canvas& canvas = *canvasOrder_[i];
    if (canvas.renderMode != Canvas::RenderMode::ScreenOverlay) continue;
    canvas.GetRectTransform().Refresh();  // places the canvas on the screen
    Graphic* graphic = HitIn(canvas.GetNode(), point, true);
    if (graphic == nullptr) continue;
    UiHit hit;
    hit.graphic = graphic;
    // A disabled button does not end the search; the next one further up may take the click.
    for (SceneNode* n = &graphic->GetNode(); n != nullptr; n = n->GetParent()) {
      const RectTransform* rect = RectTransform::Of(*n);
      Button* button = rect != nullptr ? rect->GetButton() : nullptr;
      if (button != nullptr && button->IsEnabled()) {
        hit.button = button;
        break;
      }
    }
    return hit;
  }
  return {};
}

bool UiSystem::ClickAt(const Vec2& screenPoint) {
  const UiHit hit = HitTest(screenPoint);
  // A graphic without a button still uses up the click: nothing beneath it is tried.
  return hit.button && hit.button->Click();
}

// Emits a node before its children, so children draw on top. Alpha is passed by value, so a group
// affects its own subtree and not its siblings. A node without a RectTransform draws nothing, but
// its children are still visited.
void UiSystem::DrawIn(SceneNode& node, const Canvas& canvas, float alpha, std::vector<UiDrawItem>& out) {
  if (!node.IsActiveInHierarchy()) return;
  if (RectTransform* rect = RectTransform::Of(node)) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, while an inner group that ignores its
    // parents gives 0.5.
    if (const CanvasGroup* group = rect->GetCanvasGroup(); group != nullptr && group->IsEnabled())
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (Graphic* graphic = rect->GetGraphic(); graphic != nullptr && graphic->IsEnabled()) {
      UiDrawItem item;
      item.graphic = graphic;
      item.canvas = &canvas;
      item.corners = rect->GetWorldCorners();
      item.color = graphic->color;
      // The tint applies only when the button sits on this same node and targets this graphic.
      if (const Button* button = rect->GetButton();
          button != nullptr && button->IsEnabled() && button->targetGraphic == graphic)
        item.color = Multiply(item.color, button->GetTint());
      item.color.a *= alpha;
      out.push_back(item);
    }
  }
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) DrawIn(node.GetChild(i), canvas, alpha, out);
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
  canvasOrder_.clear();
  GetCanvasesInDrawOrder(canvasOrder_);
  RectTransform::BeginPass();
  // Unlike hit tests, this takes world-space canvases too. Each tree starts at full alpha.
  for (Canvas* canvas : canvasOrder_) DrawIn(canvas->GetNode(), *canvas, 1.0f, out);
  RectTransform::EndPass();
}

}  // namespace engine
