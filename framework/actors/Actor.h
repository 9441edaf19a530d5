#pragma once
// Actor: the framework's default actor. It walks at ground level — the agent is sent to the target's x and z
// at height 0 whatever the target's height (arrival is still measured horizontally) — and switches its carry
// pose with its stack: the stack sequencer on this node calls SetStackState after each re-layout, and the
// animation layer 1 (the carry layer) gets weight 1 while the container holds a product, else 0.
#include <string>

#include "framework/actors/ActorBase.h"
#include "framework/core/IStacker.h"

namespace isles {

class Actor : public ActorBase, public IStacker {
 public:
  static constexpr int kCarryLayer = 1;

  engine::Routine WalkCR(engine::Vec3 _target, std::string _walkTrigger, std::string _idleTrigger) override;
  // Slot order after the inherited ones.
  void SetStackState(ProductContainerBase& _container) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
