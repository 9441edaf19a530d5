/*
 * Makes a flying note from the HUD's template and runs its flight as a routine on the note itself,
 * so the caller has nothing to update or clean up. Animate places the note and AnimateClass starts
 * Fly, which ends by destroying the node.
 */
#include "game/money/BuildMoney.h"

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Lazy.h"
#include "game/ui/MainHud.h"

namespace isles {

namespace {
const engine::Vec3 kLift{0.0f, 1.0f, 0.0f};
}  // namespace

BuildMoney* BuildMoney::Animate(const engine::Vec3& pos, const engine::Vec3& target) {
  MainHud* hud = Lazy::mainHud.Get();
  if (hud == nullptr || !hud->buildMoneyPrefab) return nullptr;
  BuildMoney* note = engine::Instantiate(hud->buildMoneyPrefab, pos + kLift, engine::kIdentityRotation);
  // Only the target is lifted here: Fly measures its random peak, 3 to 4 m up, from the unlifted
  // `pos`, so the note rises 2 to 3 m from where it was placed.
  if (note != nullptr) note->AnimateClass(pos, target + kLift);
  return note;
}

void BuildMoney::AnimateClass(const engine::Vec3& pos, const engine::Vec3& target) {
  StartRoutine(Fly(pos, target));
}

// The vectors are taken by value because the routine outlives the call that started it.
engine::Routine BuildMoney::Fly(engine::Vec3 pos, engine::Vec3 target) {
  engine::SceneNode& node = GetNode();
  node.SetLocalScale(engine::Vec3(0.0f));
  engine::Tweens::ScaleTo(node, 1.0f, kStepSeconds);
  const engine::Vec3 spin(engine::Random::Range(-180.0f, 180.0f), engine::Random::Range(-180.0f, 180.0f),
                          engine::Random::Range(-180.0f, 180.0f));
  engine::Tweens::RotateLocal(node, spin, kStepSeconds);
  const engine::Vec3 top = pos + engine::Vec3(engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(3.0f, 4.0f),
                                              engine::Random::Range(-2.0f, 2.0f));
  // Growing and spinning last kStepSeconds as well, so waiting for this move alone covers all
  // three.
  co_await engine::Wait::Tween(engine::Tweens::Move(node, top, kStepSeconds));
  co_await engine::Wait::Tween(engine::Tweens::Move(node, target, kStepSeconds).SetEase(engine::Ease::InQuad));
  GetWorld()->Destroy(node);
}

void BuildMoney::Register(engine::TypeRegistry& types) { types.ComponentClass<BuildMoney>("BuildMoney"); }

}  // namespace isles
