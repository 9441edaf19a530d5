#pragma once
// DemanderActorBase: a marker on actor templates. At a transfer point with both a demand and a supply job, an
// actor carrying it is served as a taker: the point only gives it products. DemanderActor is the class placed
// in content.
#include "engine/core/Component.h"

namespace isles {

class DemanderActorBase : public engine::Component {};

}  // namespace isles
