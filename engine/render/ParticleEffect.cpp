/*
 * Tracks emission with a few timestamps and flags instead of per-frame updates: Play records a
 * start time, Stop an end time, and the queries compare them with the current world time.
 * EmissionEnd turns this state into a single end time, on which Stop, IsPlaying, IsEmitting and
 * IsAlive rely. ForEach applies an action to this effect alone or to the effects in its subtree.
 * Starting, clearing and disabling raise generation_; a Stop without clear leaves it alone.
 */
#include "engine/render/ParticleEffect.h"

#include <limits>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ParticleEffect::~ParticleEffect() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

double ParticleEffect::Now() const {
  const World* world = GetWorld();
  return world != nullptr ? world->GetTime().time : 0.0;
}

template <class F>
void ParticleEffect::ForEach(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  GetNode().Walk(
      [&](SceneNode& node) {
        for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
          auto* effect = dynamic_cast<ParticleEffect*>(&node.GetComponentAt(i));
          if (effect != nullptr && !effect->IsDestroyRequested()) action(*effect);
        }
      },
      false);
}

void ParticleEffect::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) {
    if (!e.IsActiveAndEnabled()) return;
    if (e.IsPlaying()) return;  // playing on: the running cycle continues, as with any emitter
    e.started_ = true;
    e.stopped_ = false;
    e.playTime_ = e.Now();
    e.clearTime_ = -1.0;
    ++e.generation_;
  });
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleEffect& e) {
    if (!e.started_) return;
    if (!e.stopped_) {
      // EmissionEnd must be read before stopped_ is set, since it returns stopTime_ from then on.
      // The minimum keeps an end that has already passed: played at 10 with no delay and duration
      // 1, a Stop at 15 records 11, so the particle tail is not extended. A running loop's end is
      // infinite, so the current time is taken.
      e.stopTime_ = std::min(e.Now(), e.EmissionEnd());
      e.stopped_ = true;
    }
    // Reached for an already stopped effect as well, so a second call can clear the particles that
    // the first one left to fade.
    if (clear) {
      e.clearTime_ = e.Now();
      ++e.generation_;
    }
  });
}

void ParticleEffect::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) {
    e.clearTime_ = e.Now();
    ++e.generation_;
  });
}

double ParticleEffect::EmissionEnd() const {
  // Tested before looping, so that a stopped loop has a finite end.
  if (stopped_) return stopTime_;
  if (looping) return std::numeric_limits<double>::infinity();
  return playTime_ + startDelay + duration;
}

bool ParticleEffect::IsPlaying() const { return started_ && Now() < EmissionEnd(); }

bool ParticleEffect::IsEmitting() const {
  const double now = Now();
  // Played at 10 with startDelay 0.5 and duration 1, this is true from 10.5 up to but not
  // including 11.5, while IsPlaying is already true at 10.
  return started_ && now >= playTime_ + startDelay && now < EmissionEnd();
}

bool ParticleEffect::IsAlive() const {
  if (!started_) return false;
  const double now = Now();
  if (now < EmissionEnd()) return true;
  // Cleared after emission ended: nothing is left to fade out.
  if (clearTime_ >= EmissionEnd()) return false;
  // A particle emitted right at the end still has its full lifetime ahead.
  return now < EmissionEnd() + startLifetime;
}

float ParticleEffect::GetTime() const { return started_ ? static_cast<float>(Now() - playTime_) : 0.0f; }

void ParticleEffect::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<RenderWorld>().Add(*this);
  // Starts this effect alone; effects below it follow their own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleEffect::OnDisable() {
  // Dropping started_ makes IsAlive false at once, with no tail, and lets a later Play begin a
  // fresh cycle.
  started_ = false;
  stopped_ = false;
  ++generation_;
  if (registry_ != nullptr) registry_->Remove(*this);
}

void ParticleEffect::Register(TypeRegistry& types) {
  types.ComponentClass<ParticleEffect>("ParticleEffect")
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("looping", &ParticleEffect::looping)
      .Field("duration", &ParticleEffect::duration)
      .Field("startDelay", &ParticleEffect::startDelay)
      .Field("emissionRate", &ParticleEffect::emissionRate)
      .Field("burstCount", &ParticleEffect::burstCount)
      .Field("maxParticles", &ParticleEffect::maxParticles)
      .Field("startLifetime", &ParticleEffect::startLifetime)
      .Field("startSpeed", &ParticleEffect::startSpeed)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("endSizeFactor", &ParticleEffect::endSizeFactor)
      .Field("gravity", &ParticleEffect::gravity)
      .Field("shape", &ParticleEffect::shape)
      .Field("shapeRadius", &ParticleEffect::shapeRadius)
      .Field("shapeAngle", &ParticleEffect::shapeAngle)
      .Field("worldSpace", &ParticleEffect::worldSpace)
      .Field("texture", &ParticleEffect::texture);
}

}  // namespace engine
