/*
 * Works through a queue of unlocked areas, moving the camera to one after another. AddUnlockedArea
 * appends to `history`, and StartTransition aims a temporary camera at the front entry and starts
 * the timed Transition routine. That routine ends in RemoveCam, which drops the entry, releases
 * the camera and calls StartTransition again while areas remain. The front entry stays in
 * `history` while it is shown, which is how later calls know that they must wait.
 */
#include "game/world/CameraFocusManager.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/StorableBehaviour.h"
#include "game/world/TemporaryCameras.h"

namespace isles {

engine::Ref<CameraFocusManager> CameraFocusManager::Instance;

namespace {
// One world's manager must not be seen by the next one.
const bool kResetRegistered = [] {
  // Runs during static initialisation; the constant exists only to trigger this registration.
  engine::StaticReset::Register([] { CameraFocusManager::Instance.Reset(); });
  return true;
}();
}  // namespace

void CameraFocusManager::Awake() {
  Instance = this;
}

void CameraFocusManager::AddUnlockedArea(engine::SceneNode* _unlockedArea) {
  if (CameraFocusManager* manager = Instance.Get()) manager->AddUnlockedAreaClass(_unlockedArea);
}

void CameraFocusManager::AddUnlockedAreaClass(engine::SceneNode* _unlockedArea) {
  history.emplace_back(_unlockedArea);
  // A size of 1 means the queue was empty and nothing is being shown. An area added during a
  // showing makes it 2 or more and waits for RemoveCam.
  if (history.size() == 1) StartTransition();
}

void CameraFocusManager::StartTransition() {
  // Keeps at most one Transition running, so two routines never remove entries from the same
  // queue.
  StopAllRoutines();
  if (history.empty()) return;
  if (!history.front()) {
    engine::Log::Info("camera", "history 0 => null");
    // Areas can be destroyed while they wait. A null front clears out all null entries at once;
    // one further back stays until it reaches the front or such a sweep runs.
    std::erase_if(history, [](const engine::Ref<engine::SceneNode>& area) { return !area; });
    if (history.empty()) {
      engine::Log::Info("camera", "true");
      return;
    }
  }

  // The area's first persistent part (its pay-in point or container) is where the player has to go next,
  // so the camera aims there rather than at the site's root node.
  engine::SceneNode* focus = history.front().Get();
  if (const auto* storable = focus->GetComponentInChildren<StorableBehaviour>()) focus = &storable->GetNode();

  engine::World& world = *GetWorld();
  // The blend is set before the new camera gets its high priority, so that the switch to it uses
  // this blend.
  TemporaryCameras::SetDefaultBlend(world, blendDefinition);
  engine::VirtualCamera* camera = TemporaryCameras::CopyActive(world, "vcam_" + focus->GetName(), distance,
                                                               rotateX, rotateY, "CameraFocusManager");
  vcamNew = camera;
  if (camera != nullptr) {
    camera->follow = focus;
    camera->lookAt = focus;
    camera->SetPriority(kFocusPriority);
  }
  // Without a camera the area still takes its turn, so the areas behind it are not stuck.
  StartRoutine(Transition());
}

engine::Routine CameraFocusManager::Transition() {
  co_await engine::Wait::Seconds(delayDuration);
  OnTransitionStarted.Raise();
  // With a delay of 0, a blend of 2 and a wait of 1 second, the three events come at about 0, 2
  // and 3 seconds.
  co_await engine::Wait::Seconds(blendDefinition.BlendTime());
  OnTransitionReachArea.Raise();
  if (waitDuration > 0.0f) co_await engine::Wait::Seconds(waitDuration);
  OnTransitionFinished.Raise();
  // This has to stay the last step: RemoveCam may call StartTransition, which stops all routines,
  // this one included.
  RemoveCam();
}

void CameraFocusManager::RemoveCam() {
  TemporaryCameras::SetDefaultBlend(*GetWorld(), blendDefinition);
  // The shown area leaves the queue before StartTransition runs below; otherwise the same area
  // would be shown again.
  if (!history.empty()) history.erase(history.begin());
  if (engine::VirtualCamera* camera = vcamNew.Get())
    TemporaryCameras::Release(*camera, blendDefinition.BlendTime());
  if (!history.empty()) StartTransition();
}

void CameraFocusManager::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CameraFocusManager>("CameraFocusManager")
      .Field("rotateX", &CameraFocusManager::rotateX)
      .Field("rotateY", &CameraFocusManager::rotateY)
      .Field("distance", &CameraFocusManager::distance)
      .Field("delayDuration", &CameraFocusManager::delayDuration)
      .Field("waitDuration", &CameraFocusManager::waitDuration)
      .Field("blendDefinition", &CameraFocusManager::blendDefinition);
}

}  // namespace isles
