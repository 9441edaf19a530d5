#pragma once
// MainResource: a tree or a rock. Every hit shakes the pieces, leaves a hit effect and knocks off the next
// piece; every hit whose ordinal is a multiple of `resourceSpawnPeriod` throws a product that flies for
// kThrowSeconds and then joins the hitter's carried stack. After `totalHitPoints` hits the node is used up
// (unavailable, trigger off), waits `respawnTime` seconds and regrows one piece every kRegrowStepSeconds.
// Only the player's hits make a sound and a haptic tap; a worker's hits are silent. Nothing is stored.
//
// The trigger capsule sits on the node itself and is fetched at creation; its tag ("Tree" or "Mine") and
// layer are what the player's swing looks for.
#include "game/player/InteractableBase.h"

namespace engine {
class CapsuleCollider;
}

namespace isles {

class GamePlayer;
class ProductContainerRig;

class MainResource : public InteractableBase {
 public:
  static constexpr float kThrowSeconds = 0.3f;
  static constexpr float kThrowHeight = 2.0f;
  static constexpr float kPieceScaleSeconds = 0.15f;
  static constexpr float kRegrowStepSeconds = 0.1f;
  static constexpr float kShakeSeconds = 0.7f;

  int hitCount = 0;  // hits since the node last regrew
  int totalHitPoints = 4;
  engine::Ref<engine::CapsuleCollider> trigger;
  float respawnTime = 0.0f;  // seconds
  int audioIndex = 0;        // hit sound in the AudioManager's list

  void Awake() override;

  void RespawnInit(bool instant) override;
  engine::Routine Respawn(bool instant) override;
  void Shake(engine::SceneNode* obj) override;

  // One hit by the carrier whose stack is `interactor`.
  void OnHit(ProductContainerRig& interactor);

  static void Register(engine::TypeRegistry& types);

 private:
  // `player` is null for a worker's hit.
  void UseUp(GamePlayer* player);
  void ThrowProduct(ProductContainerRig& interactor);
  void SetTriggerEnabled(bool enabled);
};

}  // namespace isles
