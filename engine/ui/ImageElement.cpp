/*
 * Clamps the fill fraction on the way in, so SetFillAmount(1.4) stores 1 and SetFillAmount(-0.2)
 * stores 0, and lists the image's fields with the type registry under the names that scene data
 * can use.
 */
#include "engine/ui/ImageElement.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ImageElement::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void ImageElement::Register(TypeRegistry& types) {
  types.ComponentClass<ImageElement>("ImageElement")
      .Base<Graphic>()
      .Field("sprite", &ImageElement::sprite)
      .Field("type", &ImageElement::type)
      .Field("fillMethod", &ImageElement::fillMethod)
      .Field("fillAmount", &ImageElement::fillAmount_)
      .Field("fillOrigin", &ImageElement::fillOrigin)
      .Field("fillClockwise", &ImageElement::fillClockwise)
      .Field("preserveAspect", &ImageElement::preserveAspect);
}

}  // namespace engine
