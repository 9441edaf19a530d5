#pragma once
// ConstructorItemUI: one row of a build site's requirement list — the product's picture and the amount
// still required.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ImageElement;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ConstructorItemUI : public engine::Component {
 public:
  engine::Ref<engine::ImageElement> productImage;
  engine::Ref<engine::TextLabel> amountText;

  void Init(const std::string& _sprite, int _amount);
  void Refresh(int _amount);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
