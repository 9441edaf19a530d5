/*
 * Gives a graphic its rectangle and its final colour, and links it to the RectTransform, which
 * Awake adds if the node has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() {
  RectTransform* rect = RectTransform::Of(GetNode());
  if (rect == nullptr) rect = &GetNode().AddComponent<RectTransform>();
  return *rect;
}

Color Graphic::GetDrawColor() const {
  Color c = color;
  // Changes only the copy, so group fading never builds up in the stored colour.
  c.a *= CanvasGroup::AlphaAt(GetNode());
  return c;
}

void Graphic::Awake() {
  RectTransform& rect = GetRectTransform();
  // A graphic already linked keeps its place.
  if (!rect.graphic_) rect.graphic_ = this;
}

void Graphic::Register(TypeRegistry& types) {
  types.ComponentClass<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
