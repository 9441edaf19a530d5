/*
 * Fills one requirement row: Init sets the picture and hands the number to Refresh, which can
 * later be called alone as the amount falls.
 */
#include "framework/construction/ConstructorItemUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"

namespace isles {

void ConstructorItemUI::Init(const std::string& _sprite, int _amount) {
  // Picture and label are tested separately, so a row lacking one still shows the other.
  if (engine::ImageElement* image = productImage.Get()) image->sprite = _sprite;
  Refresh(_amount);
}

void ConstructorItemUI::Refresh(int _amount) {
  if (engine::TextLabel* label = amountText.Get()) label->text = std::to_string(_amount);
}

void ConstructorItemUI::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorItemUI>("ConstructorItemUI")
      .Field("productImage", &ConstructorItemUI::productImage)
      .Field("amountText", &ConstructorItemUI::amountText)
      .Method("Refresh", &ConstructorItemUI::Refresh);
}

}  // namespace isles
