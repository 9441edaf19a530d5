#pragma once
// ActorBase: an AI character — a node with a navigation agent, an animation controller and, usually, a
// product container. Everything an actor does runs as routines on this component, so stopping them cancels
// it all; transfer points run an actor's transfers here for the same reason.
// So far only the class itself, which transfer points look for on their interactor; the look-ups, the walk
// protocol and the job slot join this class with the actor model.
#include "engine/core/Component.h"

namespace isles {

class ActorBase : public engine::Component {};

}  // namespace isles
