/*
 * Gathers the separate Register functions of the transfer classes into one call with a fixed
 * order.
 */
#include "framework/core/ProductTransferTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "framework/core/AllocaterInteractorBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductCapacityCanvasBase.h"
#include "framework/core/ProductProgressCanvas.h"

namespace isles {

void RegisterProductTransferTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterUiTypes);
  // Bases go in ahead of the classes built on them; ProductProgressCanvas, for one, names
  // ProductProgressCanvasBase as its base when it registers.
  ProductAllocaterBase::Register(types);
  ProductAllocater::Register(types);
  AllocaterInteractorBase::Register(types);
  AllocaterInteractor::Register(types);
  ProductCapacityCanvasBase::Register(types);
  ProductCapacityCanvas::Register(types);
  ProductProgressCanvasBase::Register(types);
  ProductProgressCanvas::Register(types);
}

}  // namespace isles
