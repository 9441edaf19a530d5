#pragma once
// GameShop: the root building of the map (Lazy::gameShop). So far only its place in the building classes;
// registration and the refresh after start join this class.
#include "framework/construction/Shop.h"

namespace isles {

class GameShop : public Shop {};

}  // namespace isles
