/*
 * Carries out parsed scenario steps on a game session by feeding it input, advancing frames and
 * reading fields back. Play hands the steps to RunStep in order, and steps that let time pass do
 * so through Frame, where a stop or quit request is noticed. A false result travels back up to
 * Play and ends the run, while a warning lets it go on. failure_ and failedStep_ keep the reason
 * for the caller, and marks_ connects a mark step with later print, expect and wait steps.
 */
#include "app/runner/ScenarioPlayer.h"

#include <cmath>

#include "app/runner/Autoplay.h"
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioFields.h"
#include "app/runner/ScenarioNodes.h"
#include "app/runner/StopSignal.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Button.h"

namespace isles {
namespace {
using json = nlohmann::ordered_json;

// Rounds to the nearest whole frame, so a duration under half a frame gives 0 and runs no frame.
std::uint64_t FramesFor(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds / GameSession::kFrameSeconds));
}
}  // namespace

ScenarioPlayer::ScenarioPlayer(GameSession& session, std::FILE* out, double timeOffset)
    : session_(session), out_(out), timeOffset_(timeOffset) {}

// The offset keeps time continuous across processes: 12.5 s before a crash and 3 s in this session
// read as 15.5.
double ScenarioPlayer::ScenarioSeconds() const { return timeOffset_ + session_.TotalSimulatedSeconds(); }

void ScenarioPlayer::Emit(const json& line) {
  if (out_ == nullptr) return;
  // Flushed line by line: a crash step ends the process right after, and a reader may be waiting.
  std::fprintf(out_, "%s\n", line.dump().c_str());
  std::fflush(out_);
}

// Returns false so that a step can end with "return Fail(...)". The text stored in failure_ is
// also how Play tells an explained failure from an interruption.
bool ScenarioPlayer::Fail(const Step& step, std::string message) {
  failedStep_ = step.number;
  failure_ = std::string(ToString(step.kind)) + ": " + std::move(message);
  Emit(
      {{"step", step.number}, {"time", ReadField("time", session_, ScenarioSeconds()).value}, {"failed", failure_}});
  return false;
}

void ScenarioPlayer::Warn(const Step& step, std::string message) {
  Emit({{"step", step.number},
        {"time", ReadField("time", session_, ScenarioSeconds()).value},
        {"warning", std::string(ToString(step.kind)) + ": " + std::move(message)}});
}

// The stop check comes before the step, so no further frame is simulated once a stop is requested.
// False carries no message of its own; Play supplies one.
bool ScenarioPlayer::Frame() {
  if (StopRequested() || session_.WantsQuit()) return false;
  session_.Step(GameSession::kFrameSeconds);
  return true;
}

bool ScenarioPlayer::Frames(double seconds) {
  for (std::uint64_t i = FramesFor(seconds); i > 0; --i)
    if (!Frame()) return false;
  return true;
}

// On nullptr the failure is already recorded and written, so the caller just returns false.
engine::VirtualJoystick* ScenarioPlayer::Joystick(const Step& step) {
  engine::VirtualJoystick* stick = session_.World().FindComponent<engine::VirtualJoystick>();
  if (stick == nullptr) Fail(step, "the scene has no VirtualJoystick to steer with");
  return stick;
}

// Runs the half-open range [first, last), also bounded by the size of steps. A crash step is
// announced and its index stored, but it does not reach RunStep.
ScenarioPlayer::Outcome ScenarioPlayer::Play(const std::vector<Step>& steps, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last && i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.kind == StepKind::Crash) {
      crashIndex_ = i;
      Emit({{"step", step.number},
            {"time", ReadField("time", session_, ScenarioSeconds()).value},
            {"crash", "the process ends now, without flushing the save"}});
      return Outcome::CrashRequested;
    }
    if (!RunStep(step)) {
      // An empty failure_ means a frame was refused by a stop or quit request. Other failures have
      // set their own message, which must not be overwritten here.
      if (failure_.empty()) Fail(step, "interrupted");
      return Outcome::Failed;
    }
  }
  return Outcome::Finished;
}

bool ScenarioPlayer::RunStep(const Step& step) {
  switch (step.kind) {
    case StepKind::WalkTo: return WalkTo(step);
    case StepKind::Hold: {
      engine::VirtualJoystick* stick = Joystick(step);
      if (stick == nullptr) return false;
      stick->Hold(step.direction);
      const bool done = Frames(step.seconds);
      // The stick is looked up again because the frames just run may have removed the one found
      // earlier. It is released even after an interruption, so the hold does not outlast its step.
      if (engine::VirtualJoystick* still = session_.World().FindComponent<engine::VirtualJoystick>())
        still->Release();
      return done;
    }
    case StepKind::Stand: {
      // Letting go first stops a direction left over from before. Unlike hold, standing works
      // without a joystick.
      if (auto* stick = session_.World().FindComponent<engine::VirtualJoystick>()) stick->Release();
      return Frames(step.seconds);
    }
    // One frame follows the tap so that the game runs with it before the next step begins.
    case StepKind::Key: session_.World().GetSystem<engine::Keyboard>().Tap(step.key); return Frame();
    case StepKind::Click: return Click(step);
    case StepKind::WaitUntil: return WaitUntil(step);
    case StepKind::Print: Print(step); return true;
    case StepKind::Expect: return Expect(step);
    case StepKind::Restart: {
      const SessionStatus status = session_.Restart();
      if (!status.ok) return Fail(step, status.message);
      Emit({{"step", step.number},
            {"time", ReadField("time", session_, ScenarioSeconds()).value},
            {"restarted", true}});
      return true;
    }
    case StepKind::Autoplay: {
      // The bot steers through the same joystick and buttons; its unlocks are reported in one line.
      Autoplay bot;
      // The bot acts before each frame, so its input is in place when that frame is simulated. An
      // interruption leaves at once, without the unlocks line.
      for (std::uint64_t i = FramesFor(step.seconds); i > 0; --i) {
        bot.BeforeFrame(session_.World(), GameSession::kFrameSeconds);
        if (!Frame()) return false;
      }
      if (auto* stick = session_.World().FindComponent<engine::VirtualJoystick>()) stick->Release();
      json unlocks = json::array();
      for (const AutoplayUnlock& unlock : bot.Unlocks()) unlocks.push_back(unlock.what);
      Emit({{"step", step.number},
            {"time", ReadField("time", session_, ScenarioSeconds()).value},
            {"autoplay", step.seconds},
            {"unlocks", unlocks}});
      return true;
    }
    case StepKind::Mark: Mark(step); return true;
    case StepKind::Crash: break;  // handled by Play
  }
  return true;
}

// A missing node or Button fails the step, but a button that refuses the click only warns. In both
// click cases one frame runs, so the effects of a click can show before the next step.
bool ScenarioPlayer::Click(const Step& step) {
  engine::SceneNode* node = FindScenarioNode(session_.World(), step.path);
  if (node == nullptr) return Fail(step, "no active node \"" + step.path + "\"");
  engine::Button* button = node->GetComponent<engine::Button>();
  if (button == nullptr) return Fail(step, "\"" + step.path + "\" has no Button");
  if (!button->Click()) Warn(step, "\"" + step.path + "\" is not interactable; the click did nothing");
  return Frame();
}

// Fields become keys of one JSON object, so a field listed twice appears once. marks_ is passed
// along for fields measured against an earlier mark.
void ScenarioPlayer::Print(const Step& step) {
  json line = {{"step", step.number}, {"time", ReadField("time", session_, ScenarioSeconds()).value}};
  for (const std::string& field : step.fields)
    line[field] = ReadField(field, session_, ScenarioSeconds(), &marks_).value;
  Emit(line);
}

void ScenarioPlayer::Mark(const Step& step) {
  json taken = json::object();
  for (const std::string& field : step.fields) {
    // marks_ is left out here, so the value taken does not depend on earlier marks. Marking the
    // same field again replaces its baseline.
    const FieldValue value = ReadField(field, session_, ScenarioSeconds());
    taken[field] = value.value;
    // A field that reads no number now has no mark: its gains stay unavailable until a later mark.
    if (value.value.is_number()) {
      marks_.insert_or_assign(field, value.value.get<double>());
    } else {
      marks_.erase(field);
      Warn(step, field + " is not a number now" +
                     (value.unavailable.empty() ? std::string() : " (" + value.unavailable + ")"));
    }
  }
  Emit({{"step", step.number}, {"time", ReadField("time", session_, ScenarioSeconds()).value}, {"mark", taken}});
}

// Goes through the whole list even after a condition fails, so the output shows the result of each
// one.
bool ScenarioPlayer::Expect(const Step& step) {
  bool all = true;
  for (const Condition& condition : step.conditions) {
    const FieldValue actual = ReadField(condition.field, session_, ScenarioSeconds(), &marks_);
    const Verdict verdict = Evaluate(condition, actual);
    json line = {{"step", step.number},
                 {"expect", condition.field + " " + Describe(condition)},
                 {"value", actual.value},
                 {"ok", verdict.holds}};
    if (!verdict.holds) line["message"] = verdict.message;
    Emit(line);
    // The first failed condition becomes the failure message. It is stored directly rather than
    // through Fail, since the line just written already reports it.
    if (!verdict.holds && all) {
      all = false;
      failedStep_ = step.number;
      failure_ = "expect: " + verdict.message;
    }
  }
  return all;
}

// Conditions are checked before a frame is run, so a wait that is already met costs no time. With
// a limit of 3 frames there are up to 4 checks, at frames 0 to 3, and 3 frames simulated. The
// conditions must hold together in one check.
bool ScenarioPlayer::WaitUntil(const Step& step) {
  const std::uint64_t limit = FramesFor(step.seconds);
  for (std::uint64_t frame = 0;; ++frame) {
    std::string unmet;
    for (const Condition& condition : step.conditions) {
      const FieldValue actual = ReadField(condition.field, session_, ScenarioSeconds(), &marks_);
      // A field the game cannot report will not start reporting by waiting.
      if (!actual.unavailable.empty()) return Fail(step, Evaluate(condition, actual).message);
      const Verdict verdict = Evaluate(condition, actual);
      // The first unmet condition is kept for the warning. The loop still reads the rest, so an
      // unavailable field further down fails the step at once instead of after the timeout.
      if (!verdict.holds && unmet.empty()) unmet = verdict.message;
    }
    if (unmet.empty()) return true;
    if (frame >= limit) {
      char seconds[32];
      // %g keeps the number short: 2.5 prints as "2.5", where std::to_string would give
      // "2.500000".
      std::snprintf(seconds, sizeof seconds, "%g", step.seconds);
      Warn(step, std::string("gave up after ") + seconds + " s: " + unmet);
      // Running out of time is not a failure: the scenario goes on, and a following expect can
      // decide whether it matters.
      return true;
    }
    if (!Frame()) return false;
  }
}

}  // namespace isles
