#pragma once
// LayoutElement: what a child tells the layout group it sits in — its minimum, preferred and flexible sizes
// along each axis (-1: not set). A group gives every child at least its minimum, then its preferred size as
// room allows, and shares what is left over among the children in proportion to their flexible sizes.
// `ignoreLayout` takes the child out of the group's layout. Changes take effect at once.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TypeRegistry;

class LayoutElement : public Component {
 public:
  static void Register(TypeRegistry& types);

  bool GetIgnoreLayout() const { return ignoreLayout_; }
  float GetMinWidth() const { return minWidth_; }
  float GetMinHeight() const { return minHeight_; }
  float GetPreferredWidth() const { return preferredWidth_; }
  float GetPreferredHeight() const { return preferredHeight_; }
  float GetFlexibleWidth() const { return flexibleWidth_; }
  float GetFlexibleHeight() const { return flexibleHeight_; }
  void SetIgnoreLayout(bool ignore) { Change(ignoreLayout_, ignore); }
  void SetMinWidth(float size) { Change(minWidth_, size); }
  void SetMinHeight(float size) { Change(minHeight_, size); }
  void SetPreferredWidth(float size) { Change(preferredWidth_, size); }
  void SetPreferredHeight(float size) { Change(preferredHeight_, size); }
  void SetFlexibleWidth(float size) { Change(flexibleWidth_, size); }
  void SetFlexibleHeight(float size) { Change(flexibleHeight_, size); }

  float GetMin(Axis axis) const { return axis == Axis::Horizontal ? minWidth_ : minHeight_; }
  float GetPreferred(Axis axis) const { return axis == Axis::Horizontal ? preferredWidth_ : preferredHeight_; }
  float GetFlexible(Axis axis) const { return axis == Axis::Horizontal ? flexibleWidth_ : flexibleHeight_; }

  void Awake() override;
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }
  void MarkLayoutDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

}  // namespace engine
