#pragma once
// ImageElement: a sprite drawn in its rectangle, tinted by `color`. A Filled image shows only the part
// `fillAmount` (0..1) says, growing from `fillOrigin` in the direction of `fillMethod` — the progress rings
// are radial fills. The front end knows the sprites; an empty sprite draws a plain rectangle.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class ImageElement : public Graphic {
 public:
  enum class Type : std::uint8_t { Simple, Sliced, Tiled, Filled };
  enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

  static void Register(TypeRegistry& types);

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
