#pragma once
// Autoplay: the bot that plays the game as a sensible person would. Before each frame it looks at the world
// (AutoplayScan, a few times a second), picks where to go (AutoplayPlanner), walks there with the joystick
// along the navigation mesh, stands still while the place does its work (chopping, selling, paying in), and
// answers the popups by clicking their buttons — the same joystick and button paths a player uses. It never
// calls game logic itself.
//
// It also keeps the economy record: a sample of money, carried products and island every second, the time
// of every unlock (a pay-in point that completed, a new island) and the stretches in which it could only
// wait, which AutoplayReport writes out.
// Times are simulated seconds since the bot started. One bot per session; it follows restarts.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/AutoplayScan.h"
#include "app/runner/AutoplayView.h"
#include "app/runner/PathFollower.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
class Button;
class Collider;
class SceneNode;
class VirtualJoystick;
class World;
}  // namespace engine

namespace isles {

class GamePlayer;
class UpgradeItem;

struct AutoplaySample {
  double time = 0.0;
  int money = 0;
  int carried = 0;
  int capacity = 0;
  int island = 0;
};

struct AutoplayUnlock {
  double time = 0.0;
  std::string what;  // the pay-in point's node path, or "island N"
  int island = 0;
  int money = 0;  // the balance right after
};

struct AutoplayUpgrade {
  double time = 0.0;
  std::string what;  // the upgrade's title and the level bought ("Kiln Level 3")
  int price = 0;
};

// A stretch in which the bot had nothing to do but wait: it found no target, stood at a place that gave
// nothing or walked to one it could not reach, and the stretch lasts until a visit gains something again
// (money or products change while the bot stands somewhere, or an unlock) — up to the start of that visit's
// walk. Further give-ups in between belong to it.
struct AutoplayWait {
  double start = 0.0;
  double end = 0.0;
  std::string waitedFor;  // what held it at the start ("nothing to do: money 40, next site X wants 800")
  std::string endedBy;    // the visit that gained something again, or "the end of the run"
  double Length() const { return end - start; }
};

class Autoplay {
 public:
  static constexpr double kScanSeconds = 0.25;
  static constexpr double kSampleSeconds = 1.0;
  static constexpr float kArrival = 0.6f;          // metres in the ground plane
  static constexpr float kResourceArrival = 1.0f;  // a tree's trunk stops the walk short of its centre
  static constexpr double kBlockedSeconds = 3.0;   // a walk that gains nothing for this long gives up
  static constexpr double kIdleStaySeconds = 3.0;  // a stay that changes nothing for this long ends
  static constexpr double kLongestStay = 30.0;
  static constexpr double kAvoidSeconds = 15.0;  // a place that gave nothing is left alone this long, twice
                                                 // as long each further time, up to kLongestAvoid
  static constexpr double kLongestAvoid = 240.0;
  static constexpr double kReachSeconds = 5.0;
  static constexpr double kClickSeconds = 0.35;  // between two clicks in a popup
  static constexpr double kReportedWait = 30.0;  // a wait at least this long is traced

  // `log`: where unlocks are announced (one line each); null for silence. With `trace`, every change of
  // plan is written there too (where it goes and why).
  explicit Autoplay(std::FILE* log = nullptr, bool trace = false);
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Before each frame of `dt` simulated seconds of `world` (the session's current world: a new one after a
  // restart starts the bot's plans afresh, its record goes on).
  void BeforeFrame(engine::World& world, float dt);

  double Seconds() const { return seconds_; }
  const std::vector<AutoplaySample>& Samples() const { return samples_; }
  const std::vector<AutoplayUnlock>& Unlocks() const { return unlocks_; }
  const std::vector<AutoplayUpgrade>& Upgrades() const { return upgrades_; }
  // Every waiting stretch so far in time order, one still open ending now.
  std::vector<AutoplayWait> Waits() const;
  // What the bot is doing now ("sell the stack", "idle"), for a status line.
  const std::string& Doing() const { return doing_; }

  // The joystick direction that walks the player along `worldDirection` with the main camera's yaw
  // `cameraYaw` (degrees): the player turns its stick angle into a heading relative to the camera.
  static engine::Vec2 StickFor(const engine::Vec3& worldDirection, float cameraYaw);

 private:
  enum class Phase { Choosing, Walking, Staying };
  struct Avoid {
    engine::Ref<engine::SceneNode> node;
    double until = 0.0;
    int times = 0;  // each new give-up doubles the wait
  };
  struct Reach {
    engine::Ref<engine::SceneNode> node;
    bool reachable = true;
    double until = 0.0;
  };
  struct Site {
    engine::Ref<engine::SceneNode> node;
    std::string path;
  };

  void Reset(engine::World* world);
  void Record();
  void NoteSites();
  bool AnswerPopups();
  // Presses a row's button and notes the level when the press bought it.
  void Buy(UpgradeItem& item, engine::Button& button);
  void Choose(engine::World& world);
  void Walk(engine::World& world, engine::VirtualJoystick& stick);
  void Stay(engine::VirtualJoystick& stick);
  void Finish(bool avoid);
  bool Avoided(const engine::SceneNode* node) const;
  // Whether the player can get to `node`: not on a part of the navigation mesh it cannot reach, and, for an
  // island's unlock trigger, no solid blocker (an unbuilt bridge) across the path. True without a mesh; the
  // answer is kept for kReachSeconds.
  bool Reachable(engine::World& world, const engine::Vec3& from, const AutoplayTarget& target);
  float ArrivalFor(AutoplayTargetKind kind) const;
  void StartWaiting(double since, std::string what);
  void StopWaiting();
  std::string NothingToDo(const AutoplayView& open) const;

  std::FILE* log_;
  bool trace_ = false;
  engine::World* world_ = nullptr;
  engine::Ref<GamePlayer> player_;
  double seconds_ = 0.0;
  double nextScan_ = 0.0, nextSample_ = 0.0, nextClick_ = 0.0;
  AutoplayScan scan_;
  AutoplayView view_;
  Phase phase_ = Phase::Choosing;
  AutoplayTargetKind goalKind_ = AutoplayTargetKind::Resource;
  engine::Vec3 goalPoint_{0.0f};
  float bodyRadius_ =
      0.3f;  // the player capsule's, taken when the player changes  // where a walk to a pay-in point heads (the near part of its trigger)
  engine::Ref<engine::SceneNode> goal_;
  std::string goalPath_;
  double phaseStart_ = 0.0;
  double walkStart_ = 0.0;  // when the walk to the current goal began
  // Walking: the best distance so far and when, and the way there.
  float closest_ = 0.0f;
  double closestAt_ = 0.0;
  PathFollower path_;
  // Staying: what changes while the place works, and when it last changed.
  long long stayMark_ = 0;
  double stayChangedAt_ = 0.0;
  bool stayGainedAnything_ = false;
  std::vector<Avoid> avoid_;
  std::vector<Reach> reach_;
  // Scratch for the trigger tests, kept to spare allocations.
  std::vector<engine::Collider*> colliders_;
  std::vector<engine::Aabb> boxes_;
  std::vector<Site> sites_;
  int lastIsland_ = -1;
  std::string doing_ = "idle";
  std::vector<AutoplaySample> samples_;
  std::vector<AutoplayUnlock> unlocks_;
  std::vector<AutoplayUpgrade> upgrades_;
  std::vector<AutoplayWait> waits_;
  bool waiting_ = false;  // waits_.back() is open
};

}  // namespace isles
