#pragma once
// WallsProductStackerCleaner: the stack cleaner of a shop area. At start it sizes its own box trigger to the
// layout rectangle of the Shop above it (the rectangle plus 1 on each side, 2 high, standing on the floor),
// adding the box when the node has none; without such a shop it keeps whatever volume it has.
#include "framework/core/PlayerProductStackerCleaner.h"

namespace isles {

class WallsProductStackerCleaner : public PlayerProductStackerCleaner {
 public:
  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
