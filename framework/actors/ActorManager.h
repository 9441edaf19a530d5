#pragma once
// ActorManager: the framework's crew of employees. It creates employees from `employeeActorPrefab` under the
// waiting line's head, lines free employees up one metre apart along the head's forward direction, and runs
// each busy employee's life cycle: fetch the product its demand wants (one product per supply visit, from
// randomly ordered supplies, destroying what it carries when a fetch needs room), deliver it, then take a
// pooled demand that accepts what it still carries or go back to the line.
//
// The crew size, capacity and speed levels (ChangeActorCount / ChangeActorCapacity / ChangeActorSpeed) are
// registered as operations callable by level; the class itself carries no configurable mark. Speeds in
// metres per second.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "framework/actors/Actor.h"
#include "framework/actors/ActorManagerBase.h"

namespace isles {

class ActorManager : public ActorManagerBase {
 public:
  static constexpr float kBaseSpeed = 3.5f;
  static constexpr float kSpeedStepPercent = 20.0f;  // of kBaseSpeed, per speed level

  engine::TemplateRef<Actor> employeeActorPrefab;  // editor
  int currentActorCapacity = 0;                    // stored only
  int currentActorSpeed = 0;

  engine::Routine ActorLifeCycleCR(engine::Ref<ActorBase> _actor) override;
  void GotoWaitQueue(ActorBase& _actor) override;

  // Slot order after the inherited ones.
  virtual Actor* CreateActor();
  // Creates employees until the crew has `_level` members; never removes any.
  virtual void ChangeActorCount(int _level);
  virtual void ChangeActorCapacity(int _level);
  virtual void ChangeActorSpeed(int _level);
  // Runs on the employee; sends it to the line when no supply offers `_requestedProduct`.
  virtual engine::Routine GetProducts(engine::Ref<ActorBase> _actor,
                                      engine::Ref<ProductDefinitionBase> _requestedProduct);
  // The supply pool in random order. The list is the manager's own and stays valid until the next call.
  virtual const std::vector<engine::Ref<ActorSupplyJobBase>>& RearrangedJobProducersPool();
  // Runs on the employee: one product from `_supply`, or until the supply runs dry.
  virtual engine::Routine PullProduct(engine::Ref<ActorBase> _actor, engine::Ref<ActorSupplyJobBase> _supply);

  static void Register(engine::TypeRegistry& types);

 private:
  // Frees the employee and sends it to the line; its routines (this one included) end.
  void Release(ActorBase& actor);
  std::vector<engine::Ref<ActorSupplyJobBase>> shuffled_;
};

}  // namespace isles
