/*
 * Gives the type registry the names of the UI enums, then has the UI component classes register
 * themselves. Enumerators are bound to their name strings one by one, so a value added to one of
 * these enums needs its own entry here as well.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
  types.EnumType<Alignment>("Alignment")
      .Value("UpperLeft", Alignment::UpperLeft)
      .Value("UpperCenter", Alignment::UpperCenter)
      .Value("UpperRight", Alignment::UpperRight)
      .Value("MiddleLeft", Alignment::MiddleLeft)
      .Value("MiddleCenter", Alignment::MiddleCenter)
      .Value("MiddleRight", Alignment::MiddleRight)
      .Value("LowerLeft", Alignment::LowerLeft)
      .Value("LowerCenter", Alignment::LowerCenter)
      .Value("LowerRight", Alignment::LowerRight);
  // Nested enums are registered under a flat name that carries their owner: Canvas::RenderMode
  // becomes "CanvasRenderMode", and ImageElement::Type below becomes "ImageType".
  types.EnumType<Canvas::RenderMode>("CanvasRenderMode")
      .Value("ScreenOverlay", Canvas::RenderMode::ScreenOverlay)
      .Value("WorldSpace", Canvas::RenderMode::WorldSpace);
  types.EnumType<Canvas::ScaleMode>("CanvasScaleMode")
      .Value("ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize)
      .Value("ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize);
  types.EnumType<ImageElement::Type>("ImageType")
      .Value("Simple", ImageElement::Type::Simple)
      .Value("Sliced", ImageElement::Type::Sliced)
      .Value("Tiled", ImageElement::Type::Tiled)
      .Value("Filled", ImageElement::Type::Filled);
  types.EnumType<ImageElement::FillMethod>("ImageFillMethod")
      .Value("Horizontal", ImageElement::FillMethod::Horizontal)
      .Value("Vertical", ImageElement::FillMethod::Vertical)
      .Value("Radial360", ImageElement::FillMethod::Radial360);

  RectTransform::Register(types);
  Canvas::Register(types);
  CanvasGroup::Register(types);
  // Graphic goes in ahead of TextLabel, whose own Register names it as the base.
  Graphic::Register(types);
  ImageElement::Register(types);
  TextLabel::Register(types);
  Button::Register(types);
  LayoutElement::Register(types);
  LayoutGroup::Register(types);
}

}  // namespace engine
