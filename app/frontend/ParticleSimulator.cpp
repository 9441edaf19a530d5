/*
 * Keeps a particle list per effect and turns it into billboards once per Update. For each listed
 * effect the state is found or created, the sprite is looked up again if the texture name changed,
 * the particles are aged, moved and emitted, and the survivors are appended to the output. States
 * not stamped with the current frame number are then erased. All effects draw from one random
 * sequence, so their order in the list affects where particles appear.
 */
#include "app/frontend/ParticleSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/render/ParticleEffect.h"

namespace isles {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int kParticleCap = 4000;  // per effect, whatever the content asks for
constexpr float kPi = 3.14159265358979f;

Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// A xorshift step on the shared 64-bit state, which must not be zero, since zero would stay zero.
// The top 24 bits divided by 2^24 fit a float exactly, so the result lies in [0, 1) and does not
// round up to 1.
float ParticleSimulator::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<float>(rng_ >> 40) / 16777216.0f;
}

// Creates a fresh state for an effect not seen before. The frame stamp is what keeps the state
// from being erased by DropUnseen.
ParticleSimulator::State& ParticleSimulator::StateOf(const engine::ParticleEffect& effect) {
  State& state = states_[effect.GetObjectId()];
  state.seenFrame = frame_;
  return state;
}

void ParticleSimulator::Update(const std::vector<engine::ParticleEffect*>& effects, SpriteAtlas& sprites,
                               std::vector<Billboard>& out) {
  ++frame_;
  for (engine::ParticleEffect* effect : effects) {
    State& state = StateOf(*effect);
    // A new state has an empty sprite name, just like an effect without a texture, so the flag is
    // needed to force the first lookup.
    if (!state.resolved || state.spriteName != effect->texture) {
      state.resolved = true;
      state.spriteName = effect->texture;
      state.sprite =
          sprites.Find(effect->texture.empty() ? std::string_view("soft") : std::string_view(effect->texture));
    }
    Advance(*effect, state);
    AppendBillboards(*effect, state, out);
  }
  DropUnseen();
}

void ParticleSimulator::Advance(const engine::ParticleEffect& effect, State& state) {
  const float now = effect.GetTime();
  // A changed generation discards the live particles. If the clock also went back, say from 4.0 to
  // 0.1, timing restarts at zero; if it reads 4.1, the burst cycle is kept and the same burst does
  // not fire twice.
  if (state.generation != effect.GetPlayGeneration()) {
    state.generation = effect.GetPlayGeneration();
    state.particles.clear();
    if (now < state.lastTime || state.lastBurstCycle < 0) {  // a new Play, not a Clear mid-run
      state.lastTime = 0.0f;
      state.lastBurstCycle = -1;
      state.emitCarry = 0.0;
    }
  }
  // Clamped so that a clock that steps back cannot make particles younger.
  const float dt = std::max(0.0f, now - state.lastTime);
  const float previous = state.lastTime;
  state.lastTime = now;

  // Age and move what is alive.
  const float gravity = effect.gravity;
  for (Particle& p : state.particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before anything is emitted, so their places under the cap are free again
  // in this frame.
  std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  // Bursts at the start of each cycle's emission; the steady rate while emitting.
  const float emitFrom = effect.startDelay;
  const float cycle = std::max(1e-3f, effect.duration);
  if (now >= emitFrom && effect.GetPlayGeneration() != 0) {
    // With a delay of 1, a duration of 2 and a time of 5.5, a looping effect is in cycle 2, which
    // began at 5. Without looping the index stays 0, so there is one burst per play. A frame that
    // skips several cycles fires one burst, not one for each.
    const std::int64_t index = effect.looping ? static_cast<std::int64_t>(std::floor((now - emitFrom) / cycle)) : 0;
    const float cycleStart = emitFrom + static_cast<float>(index) * cycle;
    // A cycle shorter than a frame may have ended before it was seen: its first burst still goes off.
    const bool missedFirst = index == 0 && state.lastBurstCycle < 0 && previous <= cycleStart;
    if (index > state.lastBurstCycle && (effect.IsEmitting() || missedFirst)) {
      state.lastBurstCycle = index;
      if (effect.burstCount > 0) Emit(effect, state, effect.burstCount);
    }
  }
  if (effect.IsEmitting() && effect.emissionRate > 0.0f) {
    // At 10 per second and a step of 0.25, 2.5 are owed: 2 are emitted and 0.5 is carried, so the
    // next such step emits 3.
    state.emitCarry += static_cast<double>(effect.emissionRate) * dt;
    const int count = static_cast<int>(state.emitCarry);
    state.emitCarry -= count;
    Emit(effect, state, count);
  }
}

void ParticleSimulator::Emit(const engine::ParticleEffect& effect, State& state, int count) {
  const int cap = std::clamp(effect.maxParticles, 0, kParticleCap);
  // With a cap of 100 and 95 alive, a request for 10 yields 5. The room is negative if the cap was
  // lowered below the live count, and nothing is emitted then.
  count = std::min(count, cap - static_cast<int>(state.particles.size()));
  if (count <= 0) return;
  const engine::SceneNode& node = effect.GetNode();
  const engine::Mat4& toWorld = node.GetLocalToWorld();
  const float radius = std::max(0.0f, effect.shapeRadius);
  for (int i = 0; i < count; ++i) {
    Vec3 position(0.0f), direction(0.0f, 1.0f, 0.0f);
    switch (effect.shape) {
      case engine::ParticleEffect::Shape::Sphere:
      case engine::ParticleEffect::Shape::Hemisphere: {
        // A uniform height with a uniform angle spreads directions evenly over the sphere; the
        // height z is used as the y component.
        const float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vec3(r * std::cos(a), z, r * std::sin(a));
        if (effect.shape == engine::ParticleEffect::Shape::Hemisphere) direction.y = std::fabs(direction.y);
        // The cube root fills the volume evenly; without it particles would crowd at the centre.
        position = direction * radius * std::cbrt(Random01());
        break;
      }
      case engine::ParticleEffect::Shape::Cone: {
        // The square root spreads points evenly over the disc. The same factor scales the tilt:
        // with a shape angle of 45 degrees, a particle halfway out leans by about 27.
        const float a = Random01() * 2.0f * kPi, along = std::sqrt(Random01());
        const Vec3 radial(std::cos(a), 0.0f, std::sin(a));
        position = radial * radius * along;
        const float tilt = std::tan(glm::radians(std::clamp(effect.shapeAngle, 0.0f, 89.0f))) * along;
        direction = glm::normalize(Vec3(0.0f, 1.0f, 0.0f) + radial * tilt);
        break;
      }
      case engine::ParticleEffect::Shape::Box:
        position = Vec3(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f) * radius;
        break;
    }
    Particle p;
    p.age = 0.0f;
    p.lifetime = std::max(1e-3f, effect.startLifetime);
    // World-space particles take the node's transform once, at birth, and do not follow it later.
    // The direction uses w = 0 to leave out translation, and normalising removes the node's scale
    // from the speed.
    if (effect.worldSpace) {
      p.position = Vec3(toWorld * Vec4(position, 1.0f));
      p.velocity = glm::normalize(Vec3(toWorld * Vec4(direction, 0.0f))) * effect.startSpeed;
    } else {
      p.position = position;
      p.velocity = direction * effect.startSpeed;
    }
    state.particles.push_back(p);
  }
}

void ParticleSimulator::AppendBillboards(const engine::ParticleEffect& effect, const State& state,
                                         std::vector<Billboard>& out) const {
  if (state.particles.empty()) return;
  const engine::Mat4& toWorld = effect.GetNode().GetLocalToWorld();
  const Vec4 start = ToVec4(effect.startColor), end = ToVec4(effect.endColor);
  for (const Particle& p : state.particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Billboard b;
    b.center = effect.worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
    // A start size of 2 with an end factor of 0.5 gives 1.5 at half life.
    b.size = effect.startSize * glm::mix(1.0f, effect.endSizeFactor, t);
    b.color = glm::mix(start, end, t);
    b.sprite = state.sprite;
    out.push_back(b);
  }
}

void ParticleSimulator::DropUnseen() {
  std::erase_if(states_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

}  // namespace isles
