#pragma once
// MapFinale: the celebration when the map's last site is built. An activator on that site: built in play
// (not when a save loads it built) and not celebrated before (the save's "MapFinaleShown"), it flies the
// camera along `tourStops` — a temporary copy of the active virtual camera above the focus pans, its aim
// gliding from stop to stop; the first and last stops frame the site — with fireworks over the site while
// the camera rests on the first and on the last, then shows the summary popup (FinaleSummaryPopup) with
// the player's figures. The game goes on under it.
//
// The player keeps the stick: a touch ends the tour at once (the camera blends back quickly, like a focus
// pan) and the summary follows. The flag is stored when the celebration begins, so it happens once even if
// the game ends half-way; a save that loads the site already built and unflagged is flagged silently.
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/construction/ActivatorBase.h"

namespace engine {
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class MapFinale : public ActivatorBase {
 public:
  static constexpr const char* kShownKey = "MapFinaleShown";
  static constexpr int kTourPriority = 1100;  // above a focus pan

  std::vector<engine::Vec3> tourStops;  // world positions the camera aims at, in order
  float startDelay = 1.5f;              // seconds for the building to rise before the show
  float legSeconds = 2.0f;              // gliding from one stop to the next
  float holdSeconds = 1.0f;             // resting on each stop between the first and the last
  float fireworksSeconds = 2.8f;        // resting on the first and the last stop while the fireworks burst
  float distance = 34.0f;               // the tour camera's distance, metres
  float rotateX = 50.0f;                // degrees
  float rotateY = 180.0f;
  engine::CameraBlendDefinition blendDefinition{engine::CameraBlendStyle::EaseInOut, 1.6f};
  engine::CameraBlendDefinition steerBlendDefinition{engine::CameraBlendStyle::EaseInOut, 0.3f};
  std::string fireworksTemplate = "templates/effects/Fireworks";
  engine::Vec3 fireworksOffset{0.0f, 6.0f, 0.0f};  // above the site's node
  float summaryDelay = 1.0f;                       // seconds after the tour before the summary

  static bool Shown();

  void Activate(bool _state, bool _animate) override;
  void Prepare(bool) override {}

  // The tour is under way (its camera is on).
  bool Touring() const { return static_cast<bool>(camera_); }

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Celebrate();
  void LaunchFireworks();
  void EndTour(const engine::CameraBlendDefinition& blend);
  static bool Steering();

  engine::Ref<engine::VirtualCamera> camera_;
  engine::Ref<engine::SceneNode> aim_;
};

}  // namespace isles
