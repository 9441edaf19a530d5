/*
 * Spins the pick-up and turns trigger contacts into calls on SegwayPopup: entering shows the
 * offer, leaving hides it. It keeps no record of who is inside.
 */
#include "game/player/SegwayPowerup.h"

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/GamePlayer.h"
#include "game/player/SegwayPopup.h"

namespace isles {

void SegwayPowerup::Update() {
  engine::SceneNode& node = GetNode();
  // Built once and shared by all pick-ups. At 2 degrees per Update a full turn takes 180 frames.
  static const engine::Quat kTurn = engine::QuatFromEulerDegrees({0.0f, kTurnDegreesPerFrame, 0.0f});
  node.SetLocalRotation(node.GetLocalRotation() * kTurn);
}

void SegwayPowerup::OnTriggerEnter(engine::Collider& other) {
  if (disable || !other.CompareTag("Player")) return;
  // The tagged collider may sit on a child node, so the character is looked for up the hierarchy.
  const GamePlayer* player = other.GetNode().GetComponentInParent<GamePlayer>();
  if (player == nullptr || !player->isActive) return;
  SegwayPopup::Show(resourcePath);
}

void SegwayPowerup::OnTriggerExit(engine::Collider& other) {
  if (disable || !other.CompareTag("Player")) return;
  // `isActive` is not asked here, so the offer also closes if input was switched off while the
  // player stood inside.
  SegwayPopup::hide();
}

void SegwayPowerup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SegwayPowerup>("SegwayPowerup")
      .Field("resourcePath", &SegwayPowerup::resourcePath)
      .Field("disable", &SegwayPowerup::disable);
}

}  // namespace isles
