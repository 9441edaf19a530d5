/*
 * Ties membership in the requester's list to being enabled: OnEnable finds the shop and the
 * requester and joins the list, and OnDisable leaves the list of that same requester.
 */
#include "framework/actors/ActorLifeCycleBase.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorRequesterBase.h"
#include "framework/construction/ShopBase.h"

namespace isles {

void ActorLifeCycleBase::OnEnable() {
  ownerShop = GetNode().GetComponentInParent<ShopBase>();
  requester = GetNode().GetComponentInParent<ActorRequesterBase>();
  if (!requester) return;
  auto& cycles = requester->actorLifeCycles;
  const engine::Ref<ActorLifeCycleBase> self(this);
  // The search keeps entries unique, so a life cycle enabled again is not listed twice.
  if (std::find(cycles.begin(), cycles.end(), self) == cycles.end()) cycles.push_back(self);
}

void ActorLifeCycleBase::OnDisable() {
  // Without a requester there is no list to leave.
  if (!requester) return;
  const engine::Ref<ActorLifeCycleBase> self(this);
  std::erase(requester->actorLifeCycles, self);
}

void ActorLifeCycleBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorLifeCycleBase>("ActorLifeCycleBase")
      .Field("ownerShop", &ActorLifeCycleBase::ownerShop)
      .Field("requester", &ActorLifeCycleBase::requester);
}

void ActorLifeCycle::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorLifeCycle>("ActorLifeCycle").Base<ActorLifeCycleBase>();
}

}  // namespace isles
