#pragma once
// BankerManager: a queue-based dispatcher of bankers. BankerActivate queues a banker in `idleQueue` and
// starts one more dispatch loop; each loop takes the settled head of the queue once a second and sends it on
// the house tour (BankerAI's, without the sleep marker and paying 1 money per item). A dispatched banker
// tours for good and never returns to the queue. Nothing in the game calls BankerActivate; a scene event
// bound to it can.
//
// The scene owns manager, queue and bankers. The tour runs on the banker and does not touch the manager, so
// it goes on if the manager is removed; the dispatch loops run on the manager and end with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActorQueue;
class BankerAI;

class BankerManager : public engine::Component {
 public:
  static constexpr float kDispatchSeconds = 1.0f;
  static constexpr int kRewardPerItem = 1;

  engine::Ref<ActorQueue> idleQueue;  // editor

  void BankerActivate(BankerAI& _banker);
  engine::Routine LifeCycle();
  // The settled head of the idle queue, pulled; null when there is none or it is not a banker.
  BankerAI* FindAvailableBanker();
  // The tour routine, to be started on `banker`.
  engine::Routine Work(engine::Ref<BankerAI> banker);

  static void Register(engine::TypeRegistry& types);

 private:
  static engine::Routine Tour(engine::Ref<BankerAI> banker);
};

}  // namespace isles
