/*
 * Writes a container's fill state into the label's text and icon. Both parts are optional Refs:
 * without the text SetText does nothing, and without the icon only the text changes.
 */
#include "framework/core/ProductCapacityCanvasBase.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/ProductDefinitionBase.h"

namespace isles {

namespace {
constexpr engine::Color kFullColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kCountColor{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void ProductCapacityCanvasBase::SetProductDefiniton(ProductDefinitionBase* definiton) {
  if (definiton != nullptr && productImage) productImage->sprite = definiton->icon;
}

void ProductCapacityCanvasBase::SetText(int products, int capacity) {
  if (!capacityText) return;
  // This form leaves colour and icon untouched; only the hideMaxCap form below drives them.
  if (!hideMaxCap) {
    capacityText->text = std::to_string(products) + "/" + std::to_string(capacity);
    return;
  }
  // A negative capacity is unlimited: such a container is never full.
  const bool full = capacity >= 0 && products >= capacity;
  // With capacity 5, four products read "4" and five read "FULL". Capacity 0 reads "FULL" even
  // when empty.
  capacityText->text = full ? "FULL" : std::to_string(products);
  // Colour and icon are set in both cases, so a label that was full turns back to normal after a
  // take-out.
  capacityText->color = full ? kFullColor : kCountColor;
  if (productImage) productImage->SetEnabled(!full);
}

void ProductCapacityCanvasBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductCapacityCanvasBase>("ProductCapacityCanvasBase")
      .Field("productImage", &ProductCapacityCanvasBase::productImage)
      .Field("capacityText", &ProductCapacityCanvasBase::capacityText)
      .Field("hideMaxCap", &ProductCapacityCanvasBase::hideMaxCap);
}

void ProductCapacityCanvas::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductCapacityCanvas>("ProductCapacityCanvas").Base<ProductCapacityCanvasBase>();
}

}  // namespace isles
