#pragma once
// CameraZone: a trigger volume that, while the player is inside, shows the scene through a temporary copy of
// the active virtual camera with its own angles and distance. Zones entered later win over zones entered
// earlier (priority 10 + the number of zones the player is in); leaving hands the view back after
// `waitDuration` seconds, and coming back before that keeps the same camera. The zones the player is in are
// shared by all zones, in order of entry.
//
// The way out lies `exitMargin` metres further than the way in: after leaving the trigger volume the player
// must be that far outside the volume's box (across the ground) before the wait begins, so walking along the
// zone's edge does not swing the view to and fro.
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/SceneEvent.h"

namespace engine {
class Collider;
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class CameraZone : public engine::Component {
 public:
  static constexpr int kBasePriority = 10;

  // The zones the player is in, in order of entry.
  static std::vector<engine::Ref<CameraZone>> history;

  float rotateX = 60.0f;  // degrees
  float rotateY = 0.0f;
  float distance = 15.0f;
  float waitDuration = 1.0f;  // seconds between leaving and releasing the camera
  float exitMargin = 0.0f;    // metres beyond the volume the player must go before it counts as gone
  engine::CameraBlendDefinition blendDefinition;
  SceneEvent OnEnterStart;  // the player entered
  SceneEvent OnEnterEnd;    // the blend to the zone camera has had its time
  SceneEvent OnExitStart;   // the player left
  SceneEvent OnExitEnd;     // the blend back has had its time
  engine::Ref<engine::VirtualCamera> vcamNew;

  // Virtual operations in slot order.
  void Awake() override {}
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine EnterRoutine();
  engine::Routine ExitRoutine();
  void Release();
  bool IsInHistory() const;
  // The player is more than `exitMargin` outside this zone's trigger volume, across the ground.
  bool Beyond(const engine::SceneNode& player) const;

  engine::Ref<engine::SceneNode> leaving_;  // the player, while the exit routine runs
};

}  // namespace isles
