#pragma once
// RoadMoneyInteractor: the sign in front of a road or island build site. So far only what the ticket
// counter needs: a class-wide refresh of every sign under the root building, so that gaining or spending
// a ticket switches the signs' modes at once. The paying behaviour joins this class.
#include "framework/core/StorableBehaviour.h"

namespace isles {

class RoadMoneyInteractor : public StorableBehaviour {
 public:
  // Re-reads the sign's mode; nothing to show yet.
  virtual void Refresh() {}

  // Refresh() on every sign under Lazy::gameShop, inactive ones included; nothing without a game shop.
  static void RefreshAll();
};

}  // namespace isles
