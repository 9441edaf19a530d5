#pragma once
// ConstructorUI: the amount label of a build site's sign.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ConstructorUI : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> moneyText;

  // Writes the value in decimal; nothing without a label.
  virtual void SetMoneyText(int _value);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
