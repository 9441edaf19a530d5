#pragma once
// SellPriceSign: the market's sign lists what each product sells for ("2 a log   4 a plank" / "8 a stone ...",
// two to a line) in `pricesText`, read from the seller's own price table for the kinds `seller` deals in, so
// the sign and the till never disagree. Without a seller or a label it says so once and shows nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;
class ProductSeller;

class SellPriceSign : public engine::Component {
 public:
  engine::Ref<ProductSeller> seller;
  engine::Ref<engine::TextLabel> pricesText;

  void Start() override;

  // "<price> a <kind in lower case>" for each kind with a price, two to a line.
  static std::string PriceLines(const std::vector<engine::Ref<ProductDefinitionBase>>& kinds);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
