#pragma once
// ShopBase: a building that is a shop area (its node carries the area's layout rectangle).
#include "framework/construction/BuildingBase.h"

namespace isles {

class ShopBase : public BuildingBase {};

}  // namespace isles
