#pragma once
// Player: the framework's steered character. Reads the on-screen joystick, accelerates towards the top speed,
// turns smoothly towards the joystick direction relative to the main camera and walks along its own forward
// axis; can keep its position from one run to the next ("PlayerPosition" in the prefs store, JSON {x,y,z});
// and switches the carrying pose (animation layer 1) on while its stack holds products.
//
// Units: metres, seconds, degrees. `angle` is counter-clockwise from the camera's right-hand axis, like the
// joystick's own angle. The joystick, controller and body are components of the scene, held weakly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/core/IStacker.h"

namespace engine {
class AnimationController;
class PhysicsBody;
class TypeRegistry;
class VirtualJoystick;
}  // namespace engine

namespace isles {

class Player : public engine::Component, public IStacker {
 public:
  static constexpr const char* kPositionKey = "PlayerPosition";
  // Below this squared length the joystick counts as at rest.
  static constexpr float kRestSquaredLength = 9.9999994e-11f;
  // How fast `angle` closes on the joystick heading, per second of elapsed time.
  static constexpr float kTurnRate = 15.0f;

  engine::Ref<engine::AnimationController> animator;
  engine::Ref<engine::PhysicsBody> rbody;
  // When absent the character never moves.
  engine::Ref<engine::VirtualJoystick> joystick;
  bool permanentPosition = false;
  float speed = 4.0f;  // top speed, m/s
  // Present speed, 0 to `speed`; the carried stack leans by it.
  float currentSpeed = 0.0f;
  float acceleration = 3.0f;  // m/s gained or lost per second
  float angle = 0.0f;         // heading, degrees

  // Virtual operations in slot order. Absent key: (-10, 0, 0) here; GamePlayer uses its start position.
  virtual engine::Vec3 GetPermanetPosition() const;
  virtual void SetPermanetPosition(const engine::Vec3& position);
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void Update() override;
  // Layer 1 (the carrying pose) at weight 1 while the container holds products, else 0.
  void SetStackState(ProductContainerBase& container) override;

  static void Register(engine::TypeRegistry& types);

 protected:
  bool JoystickAtRest() const;
  // Moves `angle` towards the joystick heading along the shorter arc by the fraction t (clamped to 0 ... 1).
  void Turn(float t);
  // Local rotation (0, 90 - angle + camera yaw, 0); without a main camera the yaw is 0.
  void Face();
  void SetAnimatorSpeed(float value);
  // `currentSpeed` + delta, clamped to [0, speed].
  void Accelerate(float delta);
};

}  // namespace isles
