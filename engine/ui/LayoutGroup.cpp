/*
 * Measures the children of a group and places them, first along x, then along y. Sizes travel up:
 * ComputeSizes totals the children through ChildSizes and SizesOf, which calls ComputeSizes again
 * on a nested group. Positions travel down: Rebuild reads the group's own rectangle and LayOutAxis
 * gives each child an offset and size through SetAlongAxis. MarkDirty carries a change up to the
 * enclosing groups.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Clamps like the layout rules expect when `hi` < `lo`: values above `hi` still come out as `hi`.
float ClampLoose(float value, float lo, float hi) {
  // The lower bound is tested first, so with lo 5 and hi 3 a value of 4 gives 5 and a value of 6
  // gives 3. std::clamp is undefined for such bounds.
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

}  // namespace

LayoutGroup::~LayoutGroup() {
  if (system_ != nullptr) system_->Remove(*this);
}

// Measuring and placing both walk the children through here, so they agree on which ones count. A
// disabled LayoutElement cannot take its child out. Children are indexed live, so visit must not
// add or remove any.
template <class F>
void LayoutGroup::ForEachLaidOutChild(F&& visit) {
  SceneNode& node = GetNode();
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
    SceneNode& child = node.GetChild(i);
    if (!child.IsActiveInHierarchy() || child.IsDestroyRequested()) continue;
    RectTransform* rect = RectTransform::Of(child);
    if (rect == nullptr) continue;
    const LayoutElement* element = rect->GetLayoutElement();
    if (element != nullptr && element->IsEnabled() && element->GetIgnoreLayout()) continue;
    visit(*rect);
  }
}

LayoutSizes LayoutGroup::SizesOf(RectTransform& child, Axis axis) {
  LayoutSizes sizes;
  if (LayoutGroup* group = child.GetLayoutGroup(); group != nullptr && group->IsEnabled())
    sizes = group->ComputeSizes(axis);
  // The element overrides the nested group one size at a time; a negative value leaves the group's
  // figure standing.
  if (const LayoutElement* element = child.GetLayoutElement(); element != nullptr && element->IsEnabled()) {
    if (element->GetMin(axis) >= 0.0f) sizes.min = element->GetMin(axis);
    if (element->GetPreferred(axis) >= 0.0f) sizes.preferred = element->GetPreferred(axis);
    if (element->GetFlexible(axis) >= 0.0f) sizes.flexible = element->GetFlexible(axis);
  }
  sizes.min = std::max(0.0f, sizes.min);
  // Keeps min <= preferred for the steps that follow: minimum 50 with preferred 30 gives a
  // preferred size of 50.
  sizes.preferred = std::max(sizes.min, sizes.preferred);
  sizes.flexible = std::max(0.0f, sizes.flexible);
  return sizes;
}

LayoutSizes LayoutGroup::ChildSizes(RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  LayoutSizes sizes;
  if (control) {
    sizes = SizesOf(child, static_cast<Axis>(axis));
  } else {
    // With minimum and preferred equal, the child's slot can grow only through flexible room.
    sizes.min = sizes.preferred = child.GetSizeDelta()[axis];
  }
  if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutSizes LayoutGroup::Totals(int axis) {
  const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
  const bool along = vertical_ == (axis == 1);
  LayoutSizes total{pad, pad, 0.0f};
  int count = 0;
  ForEachLaidOutChild([&](RectTransform& child) {
    const LayoutSizes c = ChildSizes(child, axis);
    if (along) {
      // Spacing is counted after every child and taken off once below: padding 4, spacing 2 and
      // three children preferring 10 give 4 + 3 * 12 - 2 = 38.
      total.min += c.min + spacing_;
      total.preferred += c.preferred + spacing_;
      total.flexible += c.flexible;
    } else {
      total.min = std::max(c.min + pad, total.min);
      total.preferred = std::max(c.preferred + pad, total.preferred);
      total.flexible = std::max(c.flexible, total.flexible);
    }
    ++count;
  });
  if (along && count > 0) {
    total.min -= spacing_;
    total.preferred -= spacing_;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

LayoutSizes LayoutGroup::ComputeSizes(Axis axis) { return Totals(static_cast<int>(axis)); }

// Distance from the left or top edge to the content. With 5 of padding on each side, content of 40
// in 100 leaves 50, and an alignment fraction of 0.5 starts it at 5 + 25 = 30.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
  const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
  const float surplus = available - (requiredWithoutPadding + pad);
  const float alignment = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
  return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void LayoutGroup::LayOutAxis(int axis, RectTransform& self) {
  const float size = self.GetRect().size[axis];
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const float alignment = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
  const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();

  if (vertical_ != (axis == 1)) {  // across the row
    const float inner = size - pad;
    ForEachLaidOutChild([&](RectTransform& child) {
      const LayoutSizes c = ChildSizes(child, axis);
      // With an inner size of 80, minimum 10 and preferred 50, a child gets 50, or all 80 once it
      // is flexible.
      const float required = ClampLoose(inner, c.min, c.flexible > 0.0f ? size : c.preferred);
      const float start = StartOffset(axis, required, size);
      if (control) {
        child.SetAlongAxis(axis, start, required);
      } else {
        const float own = child.GetSizeDelta()[axis];
        child.SetAlongAxis(axis, start + (required - own) * alignment, own);
      }
    });
    return;
  }

  const LayoutSizes total = Totals(axis);
  float position = axis == 0 ? padding_.left : padding_.top;
  float perFlexible = 0.0f;
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    if (total.flexible == 0.0f) {
      // Totals includes the padding and StartOffset adds it itself, so it comes off here.
      position = StartOffset(axis, total.preferred - pad, size);
    } else {
      perFlexible = surplus / total.flexible;
    }
  }
  float towardsPreferred = 0.0f;
  // Totals of 60 and 100 in a size of 80 give 0.5, so a child with sizes 20 and 40 gets 30. Below
  // the minimum total the fraction stays 0 and the children run past the edge. Equal totals would
  // divide by zero.
  if (total.min != total.preferred)
    towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

  ForEachLaidOutChild([&](RectTransform& child) {
    const LayoutSizes c = ChildSizes(child, axis);
    const float childSize = c.min + (c.preferred - c.min) * towardsPreferred + c.flexible * perFlexible;
    if (control) {
      child.SetAlongAxis(axis, position, childSize);
    } else {
      const float own = child.GetSizeDelta()[axis];
      child.SetAlongAxis(axis, position + (childSize - own) * alignment, own);
    }
    // Advances by the slot, not by the size an uncontrolled child kept.
    position += childSize + spacing_;
  });
}

void LayoutGroup::Rebuild() {
  if (rebuilding_) return;
  RectTransform* self = RectTransform::Of(GetNode());
  if (self == nullptr) return;
  (void)self->GetRect();  // the groups above place this node first
  // Reading the rectangle above may mark this group dirty, so dirty_ is cleared only afterwards.
  // While rebuilding_ is set, MarkDirty calls from resized children do nothing; otherwise they
  // would leave the group dirty again.
  rebuilding_ = true;
  dirty_ = false;
  LayOutAxis(0, *self);
  LayOutAxis(1, *self);
  rebuilding_ = false;
}

void LayoutGroup::MarkDirty() {
  if (rebuilding_) return;  // a layout resizing its own children
  // While it stays dirty no rectangle below can have been brought up to date (a read lays the group out
  // first), so the epoch only needs bumping once.
  if (!dirty_) RectTransform::InvalidateAll();
  dirty_ = true;
  // This group's sizes feed the group it sits in.
  const SceneNode* parent = GetNode().GetParent();
  const RectTransform* parentRect = parent != nullptr ? RectTransform::Of(*parent) : nullptr;
  if (LayoutGroup* above = parentRect != nullptr ? parentRect->GetLayoutGroup() : nullptr) above->MarkDirty();
}

std::uint64_t LayoutGroup::ChildSignature() const {
  // FNV-1a over the children's ids and activity: any added, removed, reordered or (de)activated child
  // changes it.
  const SceneNode& node = GetNode();
  std::uint64_t h = 14695981039346656037ull;
  // Mixes whole 64-bit values instead of bytes. Sizes and ignoreLayout are left out, since those
  // changes arrive through MarkDirty.
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(node.GetChildCount());
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
    const SceneNode& child = node.GetChild(i);
    mix(child.GetObjectId().Packed());
    mix(child.IsActiveInHierarchy() ? 1 : 0);
  }
  return h;
}

void LayoutGroup::Awake() {
  RectTransform* rect = RectTransform::Of(GetNode());
  if (rect == nullptr) rect = &GetNode().AddComponent<RectTransform>();
  rect->layoutGroup_ = this;
  MarkDirty();
}

void LayoutGroup::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<UiSystem>().Add(*this);
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
}

void LayoutGroup::Register(TypeRegistry& types) {
  types.RecordType<Padding>("Padding")
      .Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
  types.ComponentClass<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding_)
      .Field("spacing", &LayoutGroup::spacing_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Field("childControlWidth", &LayoutGroup::childControlWidth_)
      .Field("childControlHeight", &LayoutGroup::childControlHeight_)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth_)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight_)
      .Method("Rebuild", &LayoutGroup::Rebuild);
  // The direction is fixed by each class's constructor and is not a registered field.
  types.ComponentClass<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();
  types.ComponentClass<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
}

}  // namespace engine
