/*
 * Plays the closing show once per save, as one coroutine. Activate stores the flag and starts
 * Celebrate, which moves an aim node from stop to stop while a temporary camera follows it. The
 * tour watches the stick as it waits, and a push sets `steered`, which skips the remaining stops
 * and picks the quicker blend back. With or without a tour, the routine ends in the same lines
 * that open the summary popup.
 */
#include "game/world/MapFinale.h"

#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FinaleSummaryPopup.h"
#include "game/world/PlayStats.h"
#include "game/world/TemporaryCameras.h"

namespace isles {

namespace {
constexpr int kFanfareClip = 1;

// Eases 0 ... 1 with a slow start and end: 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
float InOutSine(float t) { return 0.5f - 0.5f * std::cos(3.14159265f * t); }
}  // namespace

bool MapFinale::Shown() { return engine::Prefs::GetInt(kShownKey, 0) == 1; }

void MapFinale::Activate(bool _state, bool _animate) {
  if (!_state || Shown()) return;
  engine::Prefs::SetInt(kShownKey, 1);
  if (_animate) StartRoutine(Celebrate());
}

// Compares squared lengths, so no root is needed. Without a player or a stick it reports false,
// and the tour then runs its full time.
bool MapFinale::Steering() {
  const Player* player = Lazy::player.Get();
  const engine::VirtualJoystick* stick = player != nullptr ? player->joystick.Get() : nullptr;
  if (stick == nullptr) return false;
  const engine::Vec2 d = stick->Direction();
  return d.x * d.x + d.y * d.y >= Player::kRestSquaredLength;
}

engine::Routine MapFinale::Celebrate() {
  co_await engine::Wait::Seconds(startDelay);
  AudioManager::PlayAudioClip(kFanfareClip, false);

  engine::World& world = *GetWorld();
  // With no stops, or with the stick already pushed, no tour camera is made and the branch below
  // goes straight to the fireworks.
  if (!tourStops.empty() && !Steering()) {
    engine::SceneNode& aim = world.CreateNode("FinaleAim", &GetNode());
    aim.SetPosition(tourStops.front());
    aim_ = &aim;
    camera_ = TemporaryCameras::CopyActive(world, "vcam_Finale", distance, rotateX, rotateY, "MapFinale");
  }
  if (engine::VirtualCamera* camera = camera_.Get()) {
    camera->follow = aim_;
    camera->lookAt = aim_;
    // The blend is set before the priority rises, as the rise is what lets the copy take over from
    // the player's camera.
    TemporaryCameras::SetDefaultBlend(world, blendDefinition);
    camera->SetPriority(kTourPriority);
    // The blend from the player's camera reaches the first stop; the aim glides on to the others.
    double until = engine::Time::Now() + blendDefinition.BlendTime();
    // `until` is captured by value, so each wait keeps its own deadline though the variable is
    // reused. The stick is read again afterwards because either condition may have ended the wait.
    co_await engine::Wait::Until([until] { return engine::Time::Now() >= until || Steering(); });
    bool steered = Steering();
    if (!steered) {
      LaunchFireworks();
      until = engine::Time::Now() + fireworksSeconds;
      co_await engine::Wait::Until([until] { return engine::Time::Now() >= until || Steering(); });
      steered = Steering();
    }
    // Starts at the second stop, since the blend has reached the first; a single stop thus has no
    // legs and one burst. With the default times three stops take 1.6 + 2.8, then 2.0 + 1.0, then
    // 2.0 + 2.8, or 12.2 seconds.
    for (std::size_t stop = 1; stop < tourStops.size() && !steered; ++stop) {
      const engine::Vec3 from = tourStops[stop - 1], to = tourStops[stop];
      const double start = engine::Time::Now();
      while (!steered) {
        // Half a second into a 2-second leg t is 0.25, about 15% of the way after easing. A leg
        // time of 0 gives t = 1 and puts the aim on the stop at once. The position is set before
        // the break, so the leg ends exactly on the stop.
        const float t = legSeconds > 0.0f ? static_cast<float>((engine::Time::Now() - start) / legSeconds) : 1.0f;
        if (engine::SceneNode* node = aim_.Get())
          node->SetPosition(from + (to - from) * InOutSine(std::min(t, 1.0f)));
        if (t >= 1.0f) break;
        co_await engine::Wait::NextFrame();
        steered = Steering();
      }
      if (steered) break;
      const bool last = stop + 1 == tourStops.size();
      if (last) LaunchFireworks();
      until = engine::Time::Now() + (last ? fireworksSeconds : holdSeconds);
      co_await engine::Wait::Until([until] { return engine::Time::Now() >= until || Steering(); });
      steered = Steering();
    }
    EndTour(steered ? steerBlendDefinition : blendDefinition);
  } else {
    LaunchFireworks();  // no tour: the fireworks burst over the site all the same
  }
  // The delay counts from the start of the blend back, so after a full tour with the default times
  // the popup opens 1.0 second into a blend of 1.6.
  co_await engine::Wait::Seconds(summaryDelay);
  const PlayClock* clock = PlayClock::Instance();
  FinaleSummaryPopup::show(PlayStats::Summary(world, clock != nullptr ? clock->Unsaved() : 0.0));
}

void MapFinale::EndTour(const engine::CameraBlendDefinition& blend) {
  engine::World& world = *GetWorld();
  TemporaryCameras::SetDefaultBlend(world, blend);
  if (engine::VirtualCamera* camera = camera_.Get()) TemporaryCameras::Release(*camera, blend.BlendTime());
  // From here Touring() is false, even though the blend back has only begun.
  camera_ = nullptr;
  if (engine::SceneNode* aim = aim_.Get()) world.Destroy(*aim);
  aim_ = nullptr;
}

void MapFinale::LaunchFireworks() {
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(fireworksTemplate);
  // A missing template costs only the burst: Celebrate carries on to the summary.
  if (!source) {
    engine::Log::Warning("world", "no fireworks template at " + fireworksTemplate);
    return;
  }
  engine::SceneNode& fireworks = engine::Instantiate(*source);
  fireworks.SetPosition(GetNode().GetPosition() + fireworksOffset);
}

void MapFinale::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MapFinale>("MapFinale")
      .Base<ActivatorBase>()
      .Field("tourStops", &MapFinale::tourStops)
      .Field("startDelay", &MapFinale::startDelay)
      .Field("legSeconds", &MapFinale::legSeconds)
      .Field("holdSeconds", &MapFinale::holdSeconds)
      .Field("fireworksSeconds", &MapFinale::fireworksSeconds)
      .Field("distance", &MapFinale::distance)
      .Field("rotateX", &MapFinale::rotateX)
      .Field("rotateY", &MapFinale::rotateY)
      .Field("blendDefinition", &MapFinale::blendDefinition)
      .Field("steerBlendDefinition", &MapFinale::steerBlendDefinition)
      .Field("fireworksTemplate", &MapFinale::fireworksTemplate)
      .Field("fireworksOffset", &MapFinale::fireworksOffset)
      .Field("summaryDelay", &MapFinale::summaryDelay);
}

}  // namespace isles
