#pragma once
// Horizontal and vertical layout groups: they place the active children of their node (those with a
// RectTransform and not ignoring layout) in a row from the left or a column from the top, inside `padding`,
// `spacing` apart. The children's anchors are set to the group's left / top edge.
//
// Along the row, each child gets its minimum size, then up to its preferred size as room allows; room left
// over beyond every preferred size is shared in proportion to the flexible sizes (so three children of
// flexible width 0.4, 0.2 and 0.4 in a width of 10 get 4, 2 and 4). Across the row, a child fills the inner
// size between its minimum and, when flexible, the whole size (else its preferred size). A child's sizes come
// from its LayoutElement, else from its own layout group, else are 0. With childControlWidth/Height off, a
// child keeps its size along that axis and is only moved. childForceExpand counts every child as at least
// flexible 1. When nothing is flexible, `childAlignment` places the block of children.
//
// Layout runs when a child's rectangle is read after a change made through the setters, and in the UI pass
// of each frame for every group that changed or whose children were added, removed, reordered, activated or
// deactivated, parents before children.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;
class TypeRegistry;
class UiSystem;

struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class LayoutGroup : public Component {
 public:
  static void Register(TypeRegistry& types);
  ~LayoutGroup() override;

  bool IsVertical() const { return vertical_; }
  const Padding& GetPadding() const { return padding_; }
  float GetSpacing() const { return spacing_; }
  Alignment GetChildAlignment() const { return childAlignment_; }
  bool GetChildControlWidth() const { return childControlWidth_; }
  bool GetChildControlHeight() const { return childControlHeight_; }
  bool GetChildForceExpandWidth() const { return childForceExpandWidth_; }
  bool GetChildForceExpandHeight() const { return childForceExpandHeight_; }
  void SetPadding(const Padding& padding) { Change(padding_, padding); }
  void SetSpacing(float spacing) { Change(spacing_, spacing); }
  void SetChildAlignment(Alignment alignment) { Change(childAlignment_, alignment); }
  void SetChildControlWidth(bool control) { Change(childControlWidth_, control); }
  void SetChildControlHeight(bool control) { Change(childControlHeight_, control); }
  void SetChildForceExpandWidth(bool expand) { Change(childForceExpandWidth_, expand); }
  void SetChildForceExpandHeight(bool expand) { Change(childForceExpandHeight_, expand); }

  // Lays the children out now.
  void Rebuild();
  // Asks for a layout of this group and of the groups it sits in.
  void MarkDirty();
  bool IsDirty() const { return dirty_; }

  // The group's own sizes along `axis`, from its children's and its padding: what a group above uses.
  LayoutSizes ComputeSizes(Axis axis);
  // A child's sizes as a group sees them: its LayoutElement's where set, else its own group's, else 0.
  static LayoutSizes SizesOf(RectTransform& child, Axis axis);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  friend class UiSystem;
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  template <class F>
  void ForEachLaidOutChild(F&& visit);
  LayoutSizes ChildSizes(RectTransform& child, int axis) const;
  LayoutSizes Totals(int axis);
  std::uint64_t ChildSignature() const;
  float StartOffset(int axis, float requiredWithoutPadding, float available) const;
  void LayOutAxis(int axis, RectTransform& self);

  bool vertical_;
  Padding padding_;
  float spacing_ = 0.0f;
  Alignment childAlignment_ = Alignment::UpperLeft;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childForceExpandWidth_ = false;
  bool childForceExpandHeight_ = false;

  bool dirty_ = true;
  bool rebuilding_ = false;
  std::uint64_t childSignature_ = 0;  // at the last UI pass
  UiSystem* system_ = nullptr;
  std::size_t systemIndex_ = 0;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
