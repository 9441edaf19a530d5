#pragma once
// TextLabel: a line or block of text drawn in its rectangle, in `color`, at `fontSize` (canvas units),
// placed by `alignment`. The front end owns the font and the glyph layout.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TextLabel : public Graphic {
 public:
  static void Register(TypeRegistry& types);

  std::string text;
  float fontSize = 36.0f;
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool wordWrap = true;
};

}  // namespace engine
