#pragma once
// SupplierActorBase: a marker on actor templates. At a transfer point with both a demand and a supply job, an
// actor carrying it is served as a giver: the point only takes its products. SupplierActor is the class
// placed in content.
#include "engine/core/Component.h"

namespace isles {

class SupplierActorBase : public engine::Component {};

}  // namespace isles
