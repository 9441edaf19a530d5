#pragma once
// ScenarioPlayer: plays scenario steps on a running session, one frame of GameSession::kFrameSeconds at a
// time, and writes what it sees as JSON lines. It steers only through what a player has: the joystick, the
// keyboard and the UI buttons. A crash step is not carried out here: Play() stops there and says so, and the
// caller (ScenarioRunner.h) ends the process.
//
// Lines: {"step": n, "time": t, field: value, ...} for print; {"step": n, "expect": ..., "ok": ...} for each
// condition of an expect; {"step": n, "warning": "..."} for a walk or wait that gave up; {"step": n,
// "failed": "..."} for what ends the run; {"step": n, "mark": {field: value, ...}} for a mark.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/PathFollower.h"
#include "app/runner/Scenario.h"
#include "app/runner/ScenarioFields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class VirtualJoystick;
class World;
}  // namespace engine

namespace isles {

class GameSession;

class ScenarioPlayer {
 public:
  enum class Outcome { Finished, Failed, CrashRequested };

  // `timeOffset`: scenario seconds that passed before this session (in processes that crashed before).
  ScenarioPlayer(GameSession& session, std::FILE* out, double timeOffset = 0.0);
  ScenarioPlayer(const ScenarioPlayer&) = delete;
  ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

  // Plays steps[first, last); stops at the first failure or crash step.
  Outcome Play(const std::vector<Step>& steps, std::size_t first, std::size_t last);

  // Seconds since the scenario began ("time").
  double ScenarioSeconds() const;
  int FailedStep() const { return failedStep_; }
  const std::string& FailureMessage() const { return failure_; }
  // The step a CrashRequested outcome stopped at.
  std::size_t CrashIndex() const { return crashIndex_; }

  static constexpr float kArrivalDistance = 0.6f;  // metres in the ground plane

 private:
  bool RunStep(const Step& step);
  bool Frames(double seconds);  // false when interrupted
  bool Frame();
  bool Fail(const Step& step, std::string message);
  void Warn(const Step& step, std::string message);
  void Emit(const nlohmann::ordered_json& line);
  engine::VirtualJoystick* Joystick(const Step& step);

  bool WalkTo(const Step& step);
  bool WaitUntil(const Step& step);
  bool Expect(const Step& step);
  void Print(const Step& step);
  bool Click(const Step& step);
  void Mark(const Step& step);
  // Where the walk goes now; nullopt (with a failure or warning emitted) when there is nowhere to go.
  std::optional<engine::Vec3> WalkGoal(const Step& step, engine::World& world, bool first);
  engine::SceneNode* Nearest(const Step& step, engine::World& world, const engine::Vec3& from);

  GameSession& session_;
  std::FILE* out_;
  double timeOffset_;
  int failedStep_ = 0;
  std::string failure_;
  std::size_t crashIndex_ = 0;
  FieldMarks marks_;  // kept across restarts, as the scenario goes on
  engine::Ref<engine::SceneNode> walkTarget_;
  PathFollower path_{kArrivalDistance};
};

}  // namespace isles
