#pragma once
// ParticleEffect: a visual-only particle emitter. The engine keeps its play state on the world's scaled
// clock; the front end simulates and draws the particles from the emission settings below, restarting its
// simulation whenever GetPlayGeneration() changes (a Play or a Clear).
//
// A cycle lasts `startDelay` + `duration` seconds; a looping effect repeats it until stopped. After emission
// ends (the cycle is over, or Stop) particles live on for up to `startLifetime` seconds: IsAlive() covers
// that tail, IsPlaying() does not. Deactivating the node stops and clears it; enabling it again plays it when
// `playOnAwake` is set. Play/Stop/Clear act on the active effects of the whole subtree unless told otherwise.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Color.h"

namespace engine {

class RenderWorld;
class TypeRegistry;

class ParticleEffect : public Component {
 public:
  static void Register(TypeRegistry& types);

  enum class Shape : std::uint8_t { Sphere, Hemisphere, Cone, Box };

  bool playOnAwake = true;
  bool looping = false;
  float duration = 1.0f;       // seconds of one emission cycle
  float startDelay = 0.0f;     // seconds before emission starts
  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles emitted at once when each cycle's emission starts
  int maxParticles = 1000;
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second
  float startSize = 1.0f;      // metres
  Color startColor;
  Color endColor;              // colour at the end of a particle's life
  float endSizeFactor = 1.0f;  // size at the end of life, relative to the start
  float gravity = 0.0f;        // metres per second squared, downwards
  Shape shape = Shape::Cone;
  float shapeRadius = 1.0f;  // metres
  float shapeAngle = 25.0f;  // degrees, the cone's half-angle
  bool worldSpace = true;    // emitted particles stay behind when the node moves
  std::string texture;

  ~ParticleEffect() override;

  void Play(bool withChildren = true);
  // Stops emitting; emitted particles finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes the emitted particles; emission goes on if it was running.
  void Clear(bool withChildren = true);

  bool IsPlaying() const;   // emitting or waiting out its start delay
  bool IsEmitting() const;  // past the start delay and not finished
  bool IsAlive() const;     // playing, or particles may still be alive
  // Scaled seconds since the last Play; 0 when never played.
  float GetTime() const;
  std::uint32_t GetPlayGeneration() const { return generation_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  template <class F>
  void ForEach(bool withChildren, F&& action);
  double Now() const;
  double EmissionEnd() const;  // scaled time emission ends (or ended)

  bool started_ = false;  // played and not cleared by deactivation
  bool stopped_ = false;
  double playTime_ = 0.0;
  double stopTime_ = 0.0;
  double clearTime_ = -1.0;
  std::uint32_t generation_ = 0;
  RenderWorld* registry_ = nullptr;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
