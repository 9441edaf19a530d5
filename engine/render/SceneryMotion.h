#pragma once
// SceneryMotion: a looping, purely visual movement of a decoration node — a bird circling, a boat rocking at
// its mooring, surf breathing in and out along a shore. It has no per-frame hook: the front end poses the
// node from PoseAt(time) before it draws, so a headless game spends nothing on it and the game logic never
// sees the node move (keep colliders and interaction points off moving nodes).
//
// The rest pose is the node's local pose when the motion is enabled; every pose is an offset from it.
//   Orbit: around the rest position, `radius` metres out, a lap per `period` seconds (negative: the other way),
//          rising and falling `amplitude` metres twice a lap, nose along the way and banked `tilt` degrees in.
//   Bob:   up and down `amplitude` metres, rolling `tilt` degrees, once per `period`.
//   Pulse: the horizontal scale swells by the fraction `amplitude` and back, once per `period`.
// `phase` (0..1 of a period) sets several motions apart.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderWorld;
class TypeRegistry;

class SceneryMotion : public Component {
 public:
  static void Register(TypeRegistry& types);

  enum class Kind : std::uint8_t { Orbit, Bob, Pulse };

  struct Pose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    Vec3 scale{1.0f};
  };

  Kind motion = Kind::Bob;
  float period = 4.0f;
  float phase = 0.0f;
  float radius = 5.0f;
  float amplitude = 0.1f;
  float tilt = 0.0f;

  ~SceneryMotion() override;

  // The node's local pose `seconds` into the motion.
  Pose PoseAt(double seconds) const;
  // Sets the node's local pose to PoseAt(seconds).
  void ApplyAt(double seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  Pose rest_;
  RenderWorld* registry_ = nullptr;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
