#pragma once
// ParticleSimulator: the front end's side of engine::ParticleEffect. The engine keeps each effect's play
// state; this moves its particles on the effect's own clock (GetTime(), scaled seconds since Play), emits
// bursts and the steady rate while the effect emits, and lists the live particles as billboards.
//
// Shapes, in the node's space: Sphere and Hemisphere (upper half) throw particles outwards from inside the
// radius; Cone throws them up the node's y axis from a disc of `shapeRadius`, tilted outwards up to
// `shapeAngle` at the rim; Box throws them up from inside a cube of half-size `shapeRadius`. Colour and size
// go from their start to their end values over a particle's life; gravity pulls along world -y.
//
// It draws on its own random numbers so that drawing never changes what the game's seeded random yields.
// States are kept per effect and dropped when an effect is no longer listed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/Billboard.h"
#include "app/frontend/SpriteAtlas.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEffect;
}

namespace isles {

class ParticleSimulator {
 public:
  // Advances every listed effect to its present time and appends its particles to `out`.
  void Update(const std::vector<engine::ParticleEffect*>& effects, SpriteAtlas& sprites,
              std::vector<Billboard>& out);

  std::size_t EffectCount() const { return states_.size(); }

 private:
  struct Particle {
    engine::Vec3 position;  // world space, or the node's space when the effect is not in world space
    engine::Vec3 velocity;
    float age;
    float lifetime;
  };

  struct State {
    std::vector<Particle> particles;
    std::uint32_t generation = 0;
    float lastTime = 0.0f;
    std::int64_t lastBurstCycle = -1;
    double emitCarry = 0.0;  // fractional particles owed by the steady rate
    std::uint64_t seenFrame = 0;
    std::string spriteName;
    int sprite = 0;
    bool resolved = false;
  };

  State& StateOf(const engine::ParticleEffect& effect);
  void Advance(const engine::ParticleEffect& effect, State& state);
  void Emit(const engine::ParticleEffect& effect, State& state, int count);
  void AppendBillboards(const engine::ParticleEffect& effect, const State& state, std::vector<Billboard>& out) const;
  void DropUnseen();
  float Random01();

  std::unordered_map<engine::ObjectId, State> states_;
  std::uint64_t frame_ = 0;
  std::uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace isles
