#pragma once
// ProductCapacityCanvasBase: the world-space label of a container's fill state — the kind's icon and either
// "count/capacity" or, with hideMaxCap, the count alone in black and "FULL" in red (without the icon) once
// the container is at capacity. A negative capacity means unlimited and never reads as full. The container
// finds the label among its node's descendants and keeps it up to date.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ImageElement;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;

class ProductCapacityCanvasBase : public engine::Component {
 public:
  engine::Ref<engine::ImageElement> productImage;
  engine::Ref<engine::TextLabel> capacityText;
  bool hideMaxCap = false;

  // Virtual operations in slot order.
  virtual void SetProductDefiniton(ProductDefinitionBase* definiton);
  virtual void SetText(int products, int capacity);

  static void Register(engine::TypeRegistry& types);
};

class ProductCapacityCanvas : public ProductCapacityCanvasBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
