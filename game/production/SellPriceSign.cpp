/*
 * Composes the price text from a list of kinds and writes it to a label once, at Start. Kinds
 * added to the market afterwards do not reach the sign unless the text is built again.
 */
#include "game/production/SellPriceSign.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/ProductDefinitionBase.h"
#include "game/production/ProductSeller.h"

namespace isles {

namespace {
constexpr int kPricesPerLine = 2;
}  // namespace

std::string SellPriceSign::PriceLines(const std::vector<engine::Ref<ProductDefinitionBase>>& kinds) {
  std::string lines;
  // Counts entries on the current line. Separators go in front of an entry, so none trails at the
  // end: Log, Plank, Stone give two entries, a line break, then "8 a stone". Skipped kinds take up
  // no place.
  int onLine = 0;
  for (const auto& kind : kinds) {
    if (!kind) continue;
    const int price = ProductSeller::SalePrice(kind->GetName());
    if (price <= 0) continue;  // the market takes it but pays nothing: not worth a word on the sign
    std::string name = kind->GetName();
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (onLine == kPricesPerLine) {
      lines += '\n';
      onLine = 0;
    } else if (onLine > 0) {
      lines += "   ";
    }
    lines += std::to_string(price) + " a " + name;
    ++onLine;
  }
  return lines;
}

void SellPriceSign::Start() {
  engine::TextLabel* label = pricesText.Get();
  const ProductSeller* market = seller.Get();
  if (label == nullptr || market == nullptr) {
    // When both are missing, the message names the seller.
    engine::Log::Warning("market", "price sign '" + GetNode().GetName() + "' has no " +
                                       (market == nullptr ? "seller" : "label") + " to show");
    return;
  }
  label->text = PriceLines(market->definitions);
}

void SellPriceSign::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SellPriceSign>("SellPriceSign")
      .Field("seller", &SellPriceSign::seller)
      .Field("pricesText", &SellPriceSign::pricesText);
}

}  // namespace isles
