/*
 * Takes over the view with a copy of the active virtual camera and later gives it back. The
 * lookups go from the main camera to its brain and on to the live virtual camera, with a wider
 * search when a step finds nothing. A copy is turned and set to its distance here, but its
 * priority is left to the caller. Release lowers that priority first and destroys the node
 * afterwards, so the blend back still has a camera to start from.
 */
#include "game/world/TemporaryCameras.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"

namespace isles::TemporaryCameras {

engine::CameraBrain* FindMainBrain(engine::World& world) {
  const engine::Camera* main = world.GetSystem<engine::CameraRegistry>().FindMainCamera();
  if (main != nullptr) {
    if (auto* brain = main->GetNode().GetComponent<engine::CameraBrain>()) return brain;
  }
  return world.FindComponent<engine::CameraBrain>();
}

engine::VirtualCamera* FindActiveVirtualCamera(engine::World& world) {
  if (const engine::CameraBrain* brain = FindMainBrain(world)) {
    // The brain notices a camera switched off only at its next step.
    engine::VirtualCamera* live = brain->GetActiveVirtualCamera().Get();
    if (live != nullptr && live->IsActiveAndEnabled()) return live;
  }
  return world.GetSystem<engine::CameraRegistry>().FindHighestPriority();
}

void SetDefaultBlend(engine::World& world, const engine::CameraBlendDefinition& blend) {
  engine::CameraBrain* brain = FindMainBrain(world);
  if (brain == nullptr) {
    engine::Log::Warning("camera", "no camera brain in the scene: the blend setting has nowhere to go");
    return;
  }
  brain->defaultBlend = blend;
}

engine::VirtualCamera* CopyActive(engine::World& world, std::string name, float distance, float rotateX,
                                  float rotateY, std::string_view requester) {
  const engine::VirtualCamera* active = FindActiveVirtualCamera(world);
  if (active == nullptr) {
    engine::Log::Warning("camera", std::string(requester) + ": no active virtual camera to copy");
    return nullptr;
  }
  engine::VirtualCamera& copy = engine::VirtualCamera::Duplicate(*active, std::move(name));
  engine::FramingFollowerSettings* framing = copy.GetFramingFollower();
  // A camera without a framing follower has no distance to set; it still gets the new angles.
  if (framing != nullptr && distance > 0.0f) framing->cameraDistance = distance;
  copy.GetNode().SetLocalEulerAngles({rotateX, rotateY, 0.0f});
  return &copy;
}

void Release(engine::VirtualCamera& camera, float blendTime) {
  // This must come before the destruction is scheduled: it is what lets another camera win the
  // view while this one still exists.
  camera.SetPriority(0);
  engine::SceneNode& node = camera.GetNode();
  engine::World* world = node.GetWorld();
  if (world == nullptr) return;
  // Twice the blend leaves a margin: a blend of 0.5 s keeps the node for 1 s.
  const float delay = 2.0f * blendTime;
  if (delay <= 0.0f) {
    world->Destroy(node);
    return;
  }
  // The timer lives on the camera itself, so it survives whoever released the camera.
  camera.Invoke(
      [target = engine::Ref<engine::SceneNode>(node)] {
        // The node may be destroyed some other way before the timer fires, so it is held by a Ref
        // and tested.
        if (target) target->GetWorld()->Destroy(*target);
      },
      delay);
}

ShotAngles AnglesOf(const engine::VirtualCamera& camera, float rotateX, float rotateY) {
  ShotAngles angles;
  angles.pitch = rotateX;
  angles.yaw = rotateY;
  angles.fieldOfView = camera.lens.fieldOfView;
  // Without a screen height the default aspect stays, which avoids a division by zero; 720 x 1560
  // gives about 0.46.
  if (engine::Screen::Height() > 0)
    angles.aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
  angles.trackedOffset = camera.framing.trackedObjectOffset;
  return angles;
}

}  // namespace isles::TemporaryCameras
