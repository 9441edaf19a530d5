#pragma once
// ActorDemandJobBase: a spot on a building's transfer node where an actor delivers products. So far only the
// class itself: a transfer point takes products from its interactors when it has one. The job's container,
// transfer point, walk spot and queries join this class with the actor model.
#include "engine/core/Component.h"

namespace isles {

class ActorDemandJobBase : public engine::Component {};

}  // namespace isles
