#pragma once
// ActorDemandJob: the framework's demand job — the spot `walkTransform` where an actor stands while it
// delivers products here. The node's container and transfer point are found when the component is created
// (either may be absent; ActorDemandJobBase says what the queries answer then).
#include "engine/core/Ref.h"
#include "framework/actors/ActorDemandJobBase.h"

namespace isles {

class ActorDemandJob : public ActorDemandJobBase {
 public:
  engine::Ref<engine::SceneNode> walkTransform;  // editor

  // The five queries keep the Base layer's rules; only the spot is this layer's.
  engine::SceneNode* WalkTransform() override { return walkTransform.Get(); }
  // Slot order after the five queries: the creation hook.
  void Awake() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
