#pragma once
// ActorSupplyJobBase: a spot on a building's transfer node where an actor picks products up. So far only the
// class itself: a transfer point gives products to its interactors when it has one, and offers it to the
// actor managers of its shop. The job's container, transfer point, walk spot and queries join this class with
// the actor model.
#include "engine/core/Component.h"

namespace isles {

class ActorSupplyJobBase : public engine::Component {};

}  // namespace isles
