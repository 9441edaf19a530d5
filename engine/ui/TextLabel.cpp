/*
 * Describes TextLabel to the type registry as a component derived from Graphic, binding each of
 * its five fields to a name string.
 */
#include "engine/ui/TextLabel.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void TextLabel::Register(TypeRegistry& types) {
  types.ComponentClass<TextLabel>("TextLabel")
      .Base<Graphic>()
      .Field("text", &TextLabel::text)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("alignment", &TextLabel::alignment)
      .Field("bold", &TextLabel::bold)
      .Field("wordWrap", &TextLabel::wordWrap);
}

}  // namespace engine
