#pragma once
// OpeningShot: the first view of a run. The player starts at the edge of the landing, so the follow camera
// alone shows as much sea as land; this shot takes over from the first frame with a copy of the active camera
// that frames the player together with what the goal guide points at and where its current goal is paid
// (each when it lies within `framedDistance` of the player): the camera aims at the middle of them and stands
// back just far enough (between `minDistance` and `maxDistance`) to show them all below the HUD. The first
// touch of the joystick, or `holdSeconds`, hands the view back to the follow camera with `blendDefinition`;
// with nothing near the player to show (a late game, the guide done or its goal far away) it hands it back
// at once.
// A focus on a newly unlocked area (priority 1000) still wins over it.
#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class OpeningShot : public engine::Component {
 public:
  static constexpr int kPriority = 500;         // above the follow camera and the zones, below a focus
  static constexpr float kPointerReach = 1.0f;  // metres the pointer's arrow reaches above its node

  float minDistance = 16.0f;  // camera distance of the shot's framing follower, metres
  float maxDistance = 30.0f;
  float edge = 0.8f;      // the places stay within this share of the half-screen from its middle
  float hudShare = 0.2f;  // the top share of the screen the HUD covers, kept clear of the places
  float rotateX = 55.0f;  // degrees
  float rotateY = 180.0f;
  float framedDistance = 16.0f;                   // metres: a goal further from the player is left out of the shot
  float holdSeconds = 5.0f;                       // the longest the shot stays without a touch
  engine::CameraBlendDefinition blendDefinition;  // the blend back to the follow camera

  void Start() override;

  // The shot's camera while it is shown, else null.
  engine::VirtualCamera* camera() const { return camera_.Get(); }

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Show();
  // False when nothing near the player is worth framing with them: the follow camera shows them as well.
  bool FrameFirstPlaces();
  // The player's joystick is deflected.
  static bool Touched();

  engine::Ref<engine::VirtualCamera> camera_;
  engine::Ref<engine::SceneNode> aim_;  // the point the shot follows
};

}  // namespace isles
