#pragma once
// PlayerCarryProductSequencer: the player's carried column. Lays out like CarryProductSequencer, taps the
// haptics after each re-layout, and — with `isLeaning` — bends the stacked products backwards in every
// physics step while the registered player moves (higher products and higher speeds lean more; in columns,
// products higher up their column). Standing still leaves the column as it last was.
#include "framework/core/CarryProductSequencer.h"

namespace isles {

class StackingConfig;

class PlayerCarryProductSequencer : public CarryProductSequencer {
 public:
  void Reorder() override;
  void FixedUpdate() override;

  StackingConfig& stackingConfig();

  bool isLeaning = false;

  static void Register(engine::TypeRegistry& types);

 protected:
  // The registered player's present speed; 0 when there is no player.
  virtual float CarrierSpeed() const;
};

}  // namespace isles
