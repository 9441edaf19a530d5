#pragma once
// ActorLifeCycleBase / ActorLifeCycle: the hooks through which a customer spawner hands freshly spawned
// actors to a behaviour. While enabled, a life cycle is listed with the nearest ActorRequesterBase on its
// node or above; the requester asks IsRequesting() once per interval and gives a new actor to one life cycle
// that wants one through Begin(). Neither layer wants customers: the two operations are extension points
// only. Ownership: the scene owns everything; `ownerShop` and `requester` are Refs found when enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActorBase;
class ActorRequesterBase;
class ShopBase;

class ActorLifeCycleBase : public engine::Component {
 public:
  engine::Ref<ShopBase> ownerShop;
  engine::Ref<ActorRequesterBase> requester;

  // Virtual operations in slot order.
  void OnEnable() override;
  void OnDisable() override;
  virtual bool IsRequesting() { return false; }
  virtual void Begin(ActorBase& _customer) {}

  static void Register(engine::TypeRegistry& types);
};

class ActorLifeCycle : public ActorLifeCycleBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
