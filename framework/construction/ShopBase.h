#pragma once
// ShopBase: a building that is a shop area (its node carries the area's layout rectangle). Transfer points
// and actor managers find their shop as the nearest ShopBase above them.
#include "framework/construction/BuildingBase.h"

namespace isles {

class ShopBase : public BuildingBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
