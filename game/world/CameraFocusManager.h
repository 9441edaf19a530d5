#pragma once
// CameraFocusManager: shows newly unlocked areas. An area gets a temporary copy of the active virtual camera
// aimed at it with priority 1000 (above every other camera, zone cameras included); after `delayDuration`,
// the blend time of `blendDefinition` and `waitDuration` seconds the copy is released. The whole pan, there
// and back, lasts at most `maxPanSeconds`: longer settings are shortened (FitPan).
//
// The player never steers blind: a pan begins only while the joystick is at rest, and the first touch ends
// it, blending back with `steerBlendDefinition`. An area that an island still hides under its fog waits
// until the island has been revealed. Areas unlocked while a pan is on its way to its area join that pan
// (the camera then frames them all, standing back up to `maxDistance`); later ones wait for the next pan.
// One manager per scene; build sites reach it through the class-wide AddUnlockedArea, which does nothing
// while no manager exists.
#include <cstddef>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Event.h"
#include "engine/routine/Routine.h"
#include "game/world/FocusPan.h"

namespace engine {
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class IslandMaskController;

class CameraFocusManager : public engine::Component {
 public:
  static constexpr int kFocusPriority = 1000;

  // The scene's manager, set when it is created; reads null once it is gone.
  static engine::Ref<CameraFocusManager> Instance;

  // Extension points; nothing in the game subscribes.
  engine::Event<> OnTransitionStarted;    // the blend to the area begins
  engine::Event<> OnTransitionReachArea;  // the blend has had its time
  engine::Event<> OnTransitionFinished;   // the area has been shown (or the player steered); the camera goes

  // Areas waiting to be shown; the first `shownCount()` are being shown.
  std::vector<engine::Ref<engine::SceneNode>> history;
  float rotateX = 60.0f;  // degrees
  float rotateY = -115.0f;
  float distance = 15.0f;
  float delayDuration = 0.0f;  // seconds
  float waitDuration = 1.0f;
  engine::CameraBlendDefinition blendDefinition;
  float maxPanSeconds = 3.0f;  // from leaving the player to being back
  float maxDistance = 40.0f;   // the furthest the camera stands back to frame several areas
  engine::CameraBlendDefinition steerBlendDefinition{engine::CameraBlendStyle::EaseInOut, 0.3f};
  engine::Ref<engine::VirtualCamera> vcamNew;

  static void AddUnlockedArea(engine::SceneNode* _unlockedArea);
  void AddUnlockedAreaClass(engine::SceneNode* _unlockedArea);
  void StartTransition();
  void RemoveCam();

  // How many areas at the front of `history` the pan under way shows; 0 while none is under way.
  std::size_t shownCount() const { return shown_; }
  // The timing the pan under way uses.
  const PanTimes& panTimes() const { return times_; }

  void Awake() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Transition();
  bool ReadyToShow();
  bool Hidden(const engine::SceneNode& area) const;
  void BeginShot();
  void FrameShown();
  void EndOnSteer();
  void DropShown();
  static engine::SceneNode& FocusOf(engine::SceneNode& area);
  static bool PlayerAtRest();

  std::size_t shown_ = 0;
  bool reached_ = false;  // the pan under way has reached its areas: later ones wait for the next
  PanTimes times_;
  engine::Ref<engine::SceneNode> aim_;  // what the camera follows when it frames several areas
  std::vector<engine::Ref<IslandMaskController>> islands_;
};

}  // namespace isles
