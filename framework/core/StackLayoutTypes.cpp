/*
 * Gathers the registration of the sequencers, their helper and their tuning asset in one call, so
 * that the registry passed in knows them all by name.
 */
#include "framework/core/StackLayoutTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CarryBackProductSequencer.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductNodeSequencer.h"
#include "framework/core/SequencerHelper.h"
#include "framework/core/ShelfSequencer.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "framework/core/StackingConfig.h"

namespace isles {

void RegisterStackLayoutTypes(engine::TypeRegistry& types) {
  // Registered ahead of the sequencers that name it as their base.
  ProductContainerSequencerBase::Register(types);
  SimpleProductContainerSequencer::Register(types);
  CarryProductSequencer::Register(types);
  PlayerCarryProductSequencer::Register(types);
  ShelfSequencer::Register(types);
  ProductNodeSequencer::Register(types);
  CarryBackProductSequencer::Register(types);
  // The helper has no Register() of its own and is entered here by name alone, with no fields.
  types.ComponentClass<SequencerHelper>("SequencerHelper");
  // Unlike the components above, this one registers as an asset class.
  StackingConfig::Register(types);
}

}  // namespace isles
