#pragma once
// ProductContainer: the framework's container. Emptying it shrinks the products away over 0.3 s instead of
// removing them at once, and neither saves nor updates the label (the stored contents stay as they were).
#include "framework/core/ProductContainerBase.h"

namespace isles {

class ProductContainer : public ProductContainerBase {
 public:
  static constexpr float kShrinkSeconds = 0.3f;

  void DestroyAllProducts() override;

  static void Register(engine::TypeRegistry& types);

 protected:
  // Each product's node scales to 0 over kShrinkSeconds and is destroyed when the shrink ends.
  void ShrinkAwayAll();
};

}  // namespace isles
