/*
 * Connects a child's size hints to the layout around it. Awake hands the element to the
 * RectTransform on its node, where groups look it up, and every later change marks the parent's
 * group dirty.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Awake() {
  // The first element to register stays. If the rectangle wakes later, its FindSiblings makes the
  // link instead.
  if (RectTransform* rect = RectTransform::Of(GetNode()); rect != nullptr && !rect->layoutElement_)
    rect->layoutElement_ = this;
}

void LayoutElement::MarkLayoutDirty() {
  const SceneNode* parent = GetNode().GetParent();
  const RectTransform* parentRect = parent != nullptr ? RectTransform::Of(*parent) : nullptr;
  if (LayoutGroup* group = parentRect != nullptr ? parentRect->GetLayoutGroup() : nullptr) group->MarkDirty();
}

void LayoutElement::Register(TypeRegistry& types) {
  types.ComponentClass<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .Field("minWidth", &LayoutElement::minWidth_)
      .Field("minHeight", &LayoutElement::minHeight_)
      .Field("preferredWidth", &LayoutElement::preferredWidth_)
      .Field("preferredHeight", &LayoutElement::preferredHeight_)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

}  // namespace engine
