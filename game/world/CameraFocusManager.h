#pragma once
// CameraFocusManager: shows newly unlocked areas, one at a time. Each area gets a temporary copy of the
// active virtual camera aimed at it with priority 1000 (above every other camera, zone cameras included);
// after `delayDuration`, the blend time of `blendDefinition` and `waitDuration` seconds the copy is released
// and the next waiting area, if any, gets its turn. One manager per scene; build sites reach it through the
// class-wide AddUnlockedArea, which does nothing while no manager exists.
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class CameraFocusManager : public engine::Component {
 public:
  static constexpr int kFocusPriority = 1000;

  // The scene's manager, set when it is created; reads null once it is gone.
  static engine::Ref<CameraFocusManager> Instance;

  // Extension points; nothing in the game subscribes.
  engine::Event<> OnTransitionStarted;    // the blend to the area begins
  engine::Event<> OnTransitionReachArea;  // the blend has had its time
  engine::Event<> OnTransitionFinished;   // the area has been shown; the camera is being released

  // Areas waiting to be shown; the first is being shown.
  std::vector<engine::Ref<engine::SceneNode>> history;
  float rotateX = 60.0f;  // degrees
  float rotateY = -115.0f;
  float distance = 15.0f;
  float delayDuration = 0.0f;  // seconds
  float waitDuration = 1.0f;
  engine::CameraBlendDefinition blendDefinition;
  engine::Ref<engine::VirtualCamera> vcamNew;

  static void AddUnlockedArea(engine::SceneNode* _unlockedArea);
  void AddUnlockedAreaClass(engine::SceneNode* _unlockedArea);
  void StartTransition();
  void RemoveCam();

  void Awake() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Transition();
};

}  // namespace isles
