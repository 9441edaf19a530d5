/*
 * Opens a run with a camera shot that takes in the player and the first goals near by, then hands
 * the view back. Start puts a copy of the active camera in charge with a hard cut and starts Show.
 * Show gives the goal guide two frames to settle, lets FrameFirstPlaces set the aim and the
 * distance, and holds until the time is up or the stick is pushed. The aim node and the camera
 * copy are shared by these steps through weak handles, which are checked again after the waits.
 */
#include "game/world/OpeningShot.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "game/player/Player.h"
#include "game/world/GoalGuide.h"
#include "game/world/ShotFraming.h"
#include "game/world/TemporaryCameras.h"

namespace isles {

void OpeningShot::Start() {
  engine::World& world = *GetWorld();
  engine::SceneNode& aim = world.CreateNode("OpeningShotAim", &GetNode());
  aim_ = &aim;
  if (const Player* player = Lazy::player.Get()) aim.SetPosition(player->GetNode().GetPosition());
  // Until the places are framed the shot looks as the follow camera does (its distance is kept), so a run
  // with nothing to frame never sees it.
  engine::VirtualCamera* camera =
      TemporaryCameras::CopyActive(world, "vcam_Opening", 0.0f, rotateX, rotateY, "OpeningShot");
  // Leaves before the default blend is changed to a cut, because Show, which replaces that cut,
  // will not run.
  if (camera == nullptr) return;
  camera->follow = &aim;
  camera->lookAt = &aim;
  // The very first frame is already the shot.
  TemporaryCameras::SetDefaultBlend(world, {engine::CameraBlendStyle::Cut, 0.0f});
  camera->SetPriority(kPriority);
  camera_ = camera;
  StartRoutine(Show());
}

engine::Routine OpeningShot::Show() {
  // The goal guide has its first look once the sites have loaded, a frame after the start.
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::NextFrame();
  // When there is nothing to frame, the hold counts as already over, so the loop is skipped and
  // the camera is released at once.
  float shown = FrameFirstPlaces() ? 0.0f : holdSeconds;
  while (shown < holdSeconds) {
    // Tested before the wait, so a stick already held ends the shot without a further frame.
    if (Touched()) break;
    co_await engine::Wait::NextFrame();
    shown += engine::Time::DeltaTime();
  }
  // Replaces the cut from Start; with the cut still in force the view would jump back to the
  // player's camera. It has to come before the release, which starts the way back.
  TemporaryCameras::SetDefaultBlend(*GetWorld(), blendDefinition);
  if (engine::VirtualCamera* camera = camera_.Get()) TemporaryCameras::Release(*camera, blendDefinition.BlendTime());
  camera_ = nullptr;
}

// A missing player or stick counts as no touch, so the shot then runs for its full hold time.
bool OpeningShot::Touched() {
  const Player* player = Lazy::player.Get();
  const engine::VirtualJoystick* stick = player != nullptr ? player->joystick.Get() : nullptr;
  if (stick == nullptr) return false;
  const engine::Vec2 d = stick->Direction();
  return d.x * d.x + d.y * d.y >= Player::kRestSquaredLength;
}

bool OpeningShot::FrameFirstPlaces() {
  engine::SceneNode* aim = aim_.Get();
  engine::VirtualCamera* camera = camera_.Get();
  const Player* player = Lazy::player.Get();
  if (aim == nullptr || camera == nullptr || player == nullptr) return false;
  const engine::Vec3 from = player->GetNode().GetPosition();
  // The player is the first place and the centre of the distance test. A goal exactly
  // framedDistance away still counts, and one further off is left out so that it does not widen
  // the shot.
  std::vector<engine::Vec3> places{from};
  if (const GoalGuide* guide = GoalGuide::Instance.Get()) {
    for (const engine::SceneNode* place : {guide->target(), guide->goalPoint()}) {
      if (place != nullptr && glm::distance(place->GetPosition(), from) <= framedDistance)
        places.push_back(place->GetPosition());
    }
    // The pointer floats above its target and shows higher up the screen; like the places, only when near.
    if (const engine::SceneNode* pointer = guide->pointer();
        pointer != nullptr && pointer->IsActiveInHierarchy() &&
        glm::distance(pointer->GetPosition(), from) <= framedDistance)
      places.push_back(pointer->GetPosition() + engine::Vec3{0.0f, kPointerReach, 0.0f});
  }
  // Only the player is in the list, so the aim and the distance keep the values from Start.
  if (places.size() == 1) return false;
  // Takes the same rotateX and rotateY that Start gave the camera copy, so the frame is worked out
  // for the angles the shot is seen from.
  const ShotAngles angles = TemporaryCameras::AnglesOf(*camera, rotateX, rotateY);
  ShotLimits limits;
  limits.minDistance = minDistance;
  limits.maxDistance = maxDistance;
  limits.edge = edge;
  limits.hudShare = hudShare;
  const ShotFrame frame = FrameShot(places, angles, limits);
  // The aim and the distance belong to one result and are set in the same frame; either one alone
  // would not hold the places in view.
  aim->SetPosition(frame.aim);
  camera->framing.cameraDistance = frame.distance;
  return true;
}

void OpeningShot::Register(engine::TypeRegistry& types) {
  types.ComponentClass<OpeningShot>("OpeningShot")
      .Field("minDistance", &OpeningShot::minDistance)
      .Field("maxDistance", &OpeningShot::maxDistance)
      .Field("edge", &OpeningShot::edge)
      .Field("hudShare", &OpeningShot::hudShare)
      .Field("rotateX", &OpeningShot::rotateX)
      .Field("rotateY", &OpeningShot::rotateY)
      .Field("framedDistance", &OpeningShot::framedDistance)
      .Field("holdSeconds", &OpeningShot::holdSeconds)
      .Field("blendDefinition", &OpeningShot::blendDefinition);
}

}  // namespace isles
