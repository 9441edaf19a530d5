/*
 * Shows an amount on a text label and registers both the label and the setter by name for
 * reflection. The label is resolved on each call, so it may be unset.
 */
#include "framework/construction/ConstructorUI.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

namespace isles {

void ConstructorUI::SetMoneyText(int _value) {
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(_value);
}

void ConstructorUI::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorUI>("ConstructorUI")
      .Field("moneyText", &ConstructorUI::moneyText)
      .Method("SetMoneyText", &ConstructorUI::SetMoneyText);
}

}  // namespace isles
