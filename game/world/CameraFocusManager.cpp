/*
 * Keeps a queue of unlocked areas and shows them in pans, one routine per pan. StartTransition
 * launches Transition, which waits for a resting player and an area out of the fog, lets BeginShot
 * set up the camera, then steps through the timed stages. A pan ends in RemoveCam, or in
 * EndOnSteer when the player moves; both drop the shown areas and start again while the queue is
 * not empty. The areas being shown are always the first shown_ entries of history, and the framing
 * and dropping code relies on that.
 */
#include "game/world/CameraFocusManager.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "framework/core/StorableBehaviour.h"
#include "game/player/Player.h"
#include "game/world/IslandMaskController.h"
#include "game/world/ShotFraming.h"
#include "game/world/TemporaryCameras.h"

namespace isles {

engine::Ref<CameraFocusManager> CameraFocusManager::Instance;

namespace {
// One world's manager must not be seen by the next one.
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { CameraFocusManager::Instance.Reset(); });
  return true;
}();

// Waits of a pan end early when the player steers; a hair of slack keeps float time from adding a frame.
constexpr double kTimeSlack = 1e-4;
}  // namespace

void CameraFocusManager::Awake() { Instance = this; }

void CameraFocusManager::AddUnlockedArea(engine::SceneNode* _unlockedArea) {
  if (CameraFocusManager* manager = Instance.Get()) manager->AddUnlockedAreaClass(_unlockedArea);
}

void CameraFocusManager::AddUnlockedAreaClass(engine::SceneNode* _unlockedArea) {
  history.emplace_back(_unlockedArea);
  // Only the first entry starts a pan; with more in the queue one is already waiting or running,
  // and it picks up the rest when it ends.
  if (history.size() == 1) {
    StartTransition();
    return;
  }
  // A pan still on its way takes the newcomer along, so areas unlocked together cost one pan.
  if (shown_ > 0 && !reached_ && vcamNew && _unlockedArea != nullptr && !Hidden(*_unlockedArea)) {
    // Moves the newcomer from the back to just behind the shown areas. With A shown, B waiting and
    // N new, A B N becomes A N B and shown_ goes from 1 to 2.
    std::rotate(history.begin() + static_cast<std::ptrdiff_t>(shown_), history.end() - 1, history.end());
    ++shown_;
    FrameShown();
  }
}

void CameraFocusManager::StartTransition() {
  // Ends an earlier routine, so that two pans never work on the same queue.
  StopAllRoutines();
  shown_ = 0;
  if (history.empty()) return;
  if (!history.front()) {
    engine::Log::Info("camera", "history 0 => null");
    std::erase_if(history, [](const engine::Ref<engine::SceneNode>& area) { return !area; });
    if (history.empty()) {
      engine::Log::Info("camera", "true");
      return;
    }
  }
  // The islands are looked up once per pan, not every frame of its wait.
  islands_.clear();
  std::vector<IslandMaskController*> found;
  GetWorld()->FindComponents(found);
  // Held as references, because an island may be destroyed during the wait; Hidden skips those
  // that read null.
  islands_.assign(found.begin(), found.end());
  StartRoutine(Transition());
}

engine::Routine CameraFocusManager::Transition() {
  // The test up front lets a pan that is ready begin at once instead of going through a wait.
  if (!ReadyToShow()) co_await engine::Wait::Until([this] { return ReadyToShow(); });
  BeginShot();
  struct Stage {
    float seconds;
    engine::Event<>* after;
  };
  // Each stage waits its seconds and then raises its event. The durations are copied after
  // BeginShot, which has just fitted them to the longest allowed pan.
  const Stage stages[] = {{times_.delay, &OnTransitionStarted},
                          {times_.blend, &OnTransitionReachArea},
                          {times_.wait, &OnTransitionFinished}};
  for (const Stage& stage : stages) {
    // A stage of zero length raises its event without waiting and without looking at the joystick.
    if (stage.seconds > 0.0f) {
      // A one-second stage begun at 10.0 ends at the first frame from 9.9999 + 1, that is 10.9999,
      // onwards.
      const double until = engine::Time::Now() + stage.seconds - kTimeSlack;
      co_await engine::Wait::Until([until] { return engine::Time::Now() >= until || !PlayerAtRest(); });
      // The wait ends for either reason, so the joystick is read again to tell them apart;
      // steering wins if both hold.
      if (!PlayerAtRest()) {
        // This may start the next pan, which stops the routines of this component, so nothing may
        // follow it but the return. The same goes for RemoveCam at the end.
        EndOnSteer();
        co_return;
      }
    }
    // Set before the event is raised, so an area unlocked by a listener already waits for the next
    // pan.
    if (stage.after == &OnTransitionReachArea) reached_ = true;
    stage.after->Raise();
  }
  RemoveCam();
}

bool CameraFocusManager::PlayerAtRest() {
  const Player* player = Lazy::player.Get();
  const engine::VirtualJoystick* stick = player != nullptr ? player->joystick.Get() : nullptr;
  // Without a player or joystick nobody can steer, and pans run undisturbed.
  if (stick == nullptr) return true;
  const engine::Vec2 d = stick->Direction();
  // Both sides are squared lengths, which spares a square root.
  return d.x * d.x + d.y * d.y < Player::kRestSquaredLength;
}

bool CameraFocusManager::Hidden(const engine::SceneNode& area) const {
  const engine::Vec3 at = area.GetPosition();
  return std::any_of(islands_.begin(), islands_.end(), [&at](const engine::Ref<IslandMaskController>& island) {
    return island && island->HidesGround(at);
  });
}

bool CameraFocusManager::ReadyToShow() {
  if (!PlayerAtRest()) return false;
  // One visible area anywhere in the queue is enough; a fogged one at the front does not hold up
  // those behind it. Destroyed areas do not count.
  return std::any_of(history.begin(), history.end(),
                     [this](const engine::Ref<engine::SceneNode>& area) { return area && !Hidden(*area); });
}

engine::SceneNode& CameraFocusManager::FocusOf(engine::SceneNode& area) {
  // The area's first persistent part (its pay-in point or container) is where the player has to go next,
  // so the camera aims there rather than at the site's root node.
  if (const auto* storable = area.GetComponentInChildren<StorableBehaviour>()) return storable->GetNode();
  return area;
}

void CameraFocusManager::BeginShot() {
  // Everything in the open is shown now, in the order it came; what the fog still hides waits.
  std::erase_if(history, [](const engine::Ref<engine::SceneNode>& area) { return !area; });
  // Open areas move to the front and both groups keep their order: A open, B fogged, C open
  // becomes A C B with shown_ 2. ReadyToShow has found an open area before this, so the front
  // entry used below exists.
  const auto open = std::stable_partition(
      history.begin(), history.end(), [this](const engine::Ref<engine::SceneNode>& area) { return !Hidden(*area); });
  shown_ = static_cast<std::size_t>(open - history.begin());
  reached_ = false;
  // The fitted times are kept because RemoveCam uses the same blend time for the way back.
  times_ = FitPan({delayDuration, blendDefinition.BlendTime(), waitDuration}, maxPanSeconds);

  engine::World& world = *GetWorld();
  engine::CameraBlendDefinition blend = blendDefinition;
  blend.duration = times_.blend;
  // Set before the copy receives its priority, so that the switch to it already uses the shortened
  // blend.
  TemporaryCameras::SetDefaultBlend(world, blend);
  engine::SceneNode& first = FocusOf(*history.front());
  engine::VirtualCamera* camera = TemporaryCameras::CopyActive(world, "vcam_" + first.GetName(), distance, rotateX,
                                                               rotateY, "CameraFocusManager");
  vcamNew = camera;
  // Without a camera the areas still take their turn, so the areas behind them are not stuck.
  if (camera == nullptr) return;
  FrameShown();
  // Raised last, once the copy has its target, so the camera does not blend towards an unaimed
  // view.
  camera->SetPriority(kFocusPriority);
}

void CameraFocusManager::FrameShown() {
  engine::VirtualCamera* camera = vcamNew.Get();
  if (camera == nullptr || shown_ == 0) return;
  // A single area is followed through its own node. Several are followed through a helper node
  // placed once from their present positions; when a newcomer joins, this method runs again and
  // moves the camera from the first way to the second.
  if (shown_ == 1) {
    engine::SceneNode& focus = FocusOf(*history.front());
    camera->follow = &focus;
    camera->lookAt = &focus;
    return;
  }
  std::vector<engine::Vec3> places;
  places.reserve(shown_);
  for (std::size_t i = 0; i < shown_; ++i) {
    if (engine::SceneNode* area = history[i].Get()) places.push_back(FocusOf(*area).GetPosition());
  }
  if (places.empty()) return;
  // Created on first need as a child of the manager's node and reused by later pans.
  if (!aim_) aim_ = &GetWorld()->CreateNode("FocusAim", &GetNode());
  const ShotAngles angles = TemporaryCameras::AnglesOf(*camera, rotateX, rotateY);
  ShotLimits limits;
  limits.minDistance = distance;
  // Keeps the range from turning inside out: 15 and 40 stay as they are, but a distance of 50 with
  // a maximum of 40 gives 50 for both.
  limits.maxDistance = std::max(distance, maxDistance);
  const ShotFrame frame = FrameShot(places, angles, limits);
  aim_->SetPosition(frame.aim);
  camera->follow = aim_;
  camera->lookAt = aim_;
  if (engine::FramingFollowerSettings* framing = camera->GetFramingFollower())
    framing->cameraDistance = frame.distance;
}

void CameraFocusManager::DropShown() {
  // Drops at least one entry even when no pan is under way, so a call to RemoveCam always moves
  // the queue on, and never more than the queue holds.
  const std::size_t count = std::min(std::max<std::size_t>(shown_, 1), history.size());
  history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(count));
  shown_ = 0;
}

void CameraFocusManager::EndOnSteer() {
  OnTransitionFinished.Raise();
  // The player wants the view back now, not after a slow pan home.
  TemporaryCameras::SetDefaultBlend(*GetWorld(), steerBlendDefinition);
  // The areas count as shown even if the camera had not reached them; they are not offered again
  // after the player stops.
  DropShown();
  if (engine::VirtualCamera* camera = vcamNew.Get())
    TemporaryCameras::Release(*camera, steerBlendDefinition.BlendTime());
  // The next pan is only prepared here; its routine waits until the joystick is at rest again.
  if (!history.empty()) StartTransition();
}

void CameraFocusManager::RemoveCam() {
  engine::CameraBlendDefinition blend = blendDefinition;
  blend.duration = times_.blend;
  // Set before the copy is released, so the way home takes the fitted time too.
  TemporaryCameras::SetDefaultBlend(*GetWorld(), blend);
  if (!history.empty()) DropShown();
  if (engine::VirtualCamera* camera = vcamNew.Get()) TemporaryCameras::Release(*camera, times_.blend);
  if (!history.empty()) StartTransition();
}

void CameraFocusManager::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CameraFocusManager>("CameraFocusManager")
      .Field("rotateX", &CameraFocusManager::rotateX)
      .Field("rotateY", &CameraFocusManager::rotateY)
      .Field("distance", &CameraFocusManager::distance)
      .Field("delayDuration", &CameraFocusManager::delayDuration)
      .Field("waitDuration", &CameraFocusManager::waitDuration)
      .Field("blendDefinition", &CameraFocusManager::blendDefinition)
      .Field("maxPanSeconds", &CameraFocusManager::maxPanSeconds)
      .Field("maxDistance", &CameraFocusManager::maxDistance)
      .Field("steerBlendDefinition", &CameraFocusManager::steerBlendDefinition);
}

}  // namespace isles
