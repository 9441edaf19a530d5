/*
 * Carries one note through a burst, a scale punch and a flight, then reports its arrival. Play
 * stores the target and the callback and starts Explode, which reads both from the members while
 * it runs. The callback comes last, after the tweens are killed and the trail is cleared, so it is
 * free to destroy the node.
 */
#include "game/money/MoneyPayoutAnimation.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Trail.h"
#include "engine/tween/Tweens.h"

namespace isles {

// Calling this again before the note has arrived replaces target and callback and stops the
// running routine; the earlier callback is then dropped without being called.
void MoneyPayoutAnimation::Play(engine::SceneNode* targetTransform, FinishCallback callback) {
  _targetTransform = targetTransform;
  _finishCallback = std::move(callback);
  if (_explodeRoutine) StopRoutine(_explodeRoutine);
  _explodeRoutine = StartRoutine(Explode());
}

engine::Routine MoneyPayoutAnimation::Explode() {
  engine::SceneNode& node = GetNode();
  engine::Vec3 p0 = node.GetPosition();
  const float r = _explodeRadius * _explodeRadiusFactor;
  // The burst goes straight up, by 0.5 to 1 m with the default radius and factor.
  _explosionPoint = engine::Vec3(0.0f, engine::Random::Range(r / 2.0f, r), 0.0f);
  const engine::Vec3 p1 = p0 + _explosionPoint;
  const float burst = _explodeDuration * _explodeDurationFactor;
  engine::Tweens::ShakeRotation(node, burst + 0.3f, _rotationStrength, static_cast<float>(_rotationVibrato),
                                static_cast<float>(_rotationRandomness), true, engine::ShakeMode::FullRandom);

  // The curve runs over the editor duration, not the scaled one, and is not clamped: a curve may overshoot.
  const float curveSpan = _explodeDuration > 0.0f ? _explodeDuration : 1.0f;
  for (float elapsed = 0.0f; elapsed < burst;) {
    node.SetPosition(p0 + (p1 - p0) * _explodeCurve.Evaluate(elapsed / curveSpan));
    co_await engine::Wait::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }

  co_await engine::Wait::Tween(
      engine::Tweens::PunchScale(node, node.GetLocalScale() * _explodePunch, burst * 0.6f, 1.0f, 1.0f));

  // The start is read again because the burst curve need not end exactly at `p1`.
  p0 = node.GetPosition();
  for (float elapsed = 0.0f; elapsed < kFlightSeconds && _targetTransform;) {
    const float progress = std::clamp(_moveCurve.Evaluate(elapsed / kFlightSeconds), 0.0f, 1.0f);
    // The target's position is read on each frame, so a moving target is followed.
    node.SetPosition(p0 + (_targetTransform->GetPosition() - p0) * progress);
    elapsed += engine::Time::DeltaTime();
    co_await engine::Wait::EndOfFrame();
  }
  // The last pass of the loop still lies short of the full flight time, so the note is set onto
  // the target here.
  if (_targetTransform) node.SetPosition(_targetTransform->GetPosition());
  // Without a target the flight is skipped and this is reached after about 0.48 s by default,
  // while the rotation shake lasts 0.6 s and has to be stopped.
  engine::Tweens::Kill(node);
  co_await engine::Wait::EndOfFrame();

  // The callback may destroy this note; take it out first.
  FinishCallback finish = std::move(_finishCallback);
  _finishCallback = nullptr;
  if (engine::Trail* trail = _trailRenderer.Get()) trail->Clear();
  if (finish) finish();
}

void MoneyPayoutAnimation::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyPayoutAnimation>("MoneyPayoutAnimation")
      .Field("_moveCurve", &MoneyPayoutAnimation::_moveCurve)
      .Field("_explodeCurve", &MoneyPayoutAnimation::_explodeCurve)
      .Field("_explodeDuration", &MoneyPayoutAnimation::_explodeDuration)
      .Field("_explodeRadius", &MoneyPayoutAnimation::_explodeRadius)
      .Field("_explodePunch", &MoneyPayoutAnimation::_explodePunch)
      .Field("_trailRenderer", &MoneyPayoutAnimation::_trailRenderer)
      .Field("_rotationStrength", &MoneyPayoutAnimation::_rotationStrength)
      .Field("_rotationVibrato", &MoneyPayoutAnimation::_rotationVibrato)
      .Field("_rotationRandomness", &MoneyPayoutAnimation::_rotationRandomness);
}

}  // namespace isles
