/*
 * Steers a character once per frame. Update() ramps `currentSpeed` through Accelerate(), moves
 * `angle` with Turn(), steps along the node's forward axis, and lets Face() write the new rotation
 * last, so a step follows the facing set by the frame before. Start() fetches the animator and
 * body and, with `permanentPosition` on, restores the place saved when the application lost focus.
 * Loading and saving go through the virtual position pair, so a subclass can replace both without
 * touching the callbacks.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

namespace {

constexpr int kCarryLayer = 1;
// Hashed once at start-up, so the per-frame animator update passes a number instead of hashing the
// name again.
const std::int32_t kSpeedId = engine::AnimationController::StringToHash("Speed");

}  // namespace

engine::Vec3 Player::GetPermanetPosition() const {
  constexpr engine::Vec3 kDefault{-10.0f, 0.0f, 0.0f};
  if (!engine::Prefs::HasKey(kPositionKey)) return kDefault;
  const std::string text = engine::Prefs::GetString(kPositionKey);
  // With exceptions off, malformed text gives a discarded value, which is not an object; number()
  // then fails and the text takes the same warning path as a wrong shape.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  const auto number = [&json](const char* name) {
    // The order matters: contains() must pass before the lookup, because indexing a const json
    // object with a missing key is undefined.
    return json.is_object() && json.contains(name) && json[name].is_number();
  };
  if (!number("x") || !number("y") || !number("z")) {
    engine::Log::Warning("player", "stored PlayerPosition is not a vector: " + text);
    return kDefault;
  }
  return {json["x"].get<float>(), json["y"].get<float>(), json["z"].get<float>()};
}

void Player::SetPermanetPosition(const engine::Vec3& position) {
  const nlohmann::json json = {{"x", position.x}, {"y", position.y}, {"z", position.z}};
  engine::Prefs::SetString(kPositionKey, json.dump());
}

void Player::Awake() { Lazy::player = this; }

void Player::Start() {
  animator = GetNode().GetComponent<engine::AnimationController>();
  rbody = GetNode().GetComponent<engine::PhysicsBody>();
  if (permanentPosition) GetNode().SetPosition(GetPermanetPosition());
}

void Player::OnApplicationFocus(bool hasFocus) {
  // Saves on losing focus only; regaining it writes nothing.
  if (!hasFocus && permanentPosition) SetPermanetPosition(GetNode().GetPosition());
}

void Player::Update() {
  // Without a joystick the whole frame is skipped, Face() included, so the node keeps its
  // rotation.
  if (!joystick) return;
  const float dt = engine::Time::DeltaTime();
  if (JoystickAtRest()) {
    // At rest the node stops at once and just the stored speed runs down. From 4 m/s, half a
    // second at rest leaves 4 - 3 * 0.5 = 2.5 m/s, from which the next push continues.
    Accelerate(-acceleration * dt);
    SetAnimatorSpeed(0.0f);
  } else {
    Accelerate(acceleration * dt);
    // The share of the remaining arc covered this frame: at 60 frames per second 15 / 60 = 0.25,
    // and from 1/15 s upwards Turn() clamps it to the full arc.
    Turn(dt * kTurnRate);
    engine::SceneNode& node = GetNode();
    node.Translate(node.Forward() * (currentSpeed * dt));
    SetAnimatorSpeed(1.0f);
  }
  Face();
}

void Player::SetStackState(ProductContainerBase& container) {
  if (engine::AnimationController* controller = animator.Get()) {
    controller->SetLayerWeight(kCarryLayer, container.productCount() > 0 ? 1.0f : 0.0f);
  }
}

bool Player::JoystickAtRest() const {
  const engine::VirtualJoystick* stick = joystick.Get();
  if (stick == nullptr) return true;
  const engine::Vec2 direction = stick->Direction();
  return direction.x * direction.x + direction.y * direction.y < kRestSquaredLength;
}

void Player::Turn(float t) {
  // Needs a live joystick; Update() gets here only after JoystickAtRest() has returned false,
  // which it does not do for a missing one.
  const engine::Vec2 direction = joystick->Direction();
  const float target = glm::degrees(std::atan2(direction.y, direction.x));
  // `angle` is never wrapped, so the difference is reduced first to 0 ... 360 and then to the
  // shorter side. From 350 to 10 gives -340, then 20: a turn of 20 degrees forward, not 340 back.
  float difference = std::fmod(target - angle, 360.0f);
  if (difference < 0.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  angle += difference * std::clamp(t, 0.0f, 1.0f);
}

void Player::Face() {
  const engine::Camera* camera = engine::Camera::Main();
  const float cameraYaw = camera != nullptr ? camera->GetNode().GetEulerAngles().y : 0.0f;
  // `angle` grows counter-clockwise and yaw clockwise, hence the subtraction. Stick up (90) gives
  // the camera's own yaw; stick right (0) gives 90 degrees more.
  GetNode().SetLocalEulerAngles({0.0f, 90.0f - angle + cameraYaw, 0.0f});
}

void Player::SetAnimatorSpeed(float value) {
  if (engine::AnimationController* controller = animator.Get()) controller->SetFloat(kSpeedId, value);
}

// The upper bound is read on each call, so lowering `speed` cuts the present speed at the next
// frame.
void Player::Accelerate(float delta) { currentSpeed = std::clamp(currentSpeed + delta, 0.0f, speed); }

void Player::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Player>("Player")
      .Field("joystick", &Player::joystick)
      .Field("permanentPosition", &Player::permanentPosition)
      .Field("speed", &Player::speed)
      .Field("acceleration", &Player::acceleration);
}

}  // namespace isles
