#pragma once
// Shop: the framework's shop building. So far only its place in the building classes; the appear animation
// joins this class.
#include "framework/construction/ShopBase.h"

namespace isles {

class Shop : public ShopBase {};

}  // namespace isles
