/*
 * Splits a scenario at its crash steps and plays the parts in order on one save, passing scenario
 * time from each to the next. Run::Go plays a part that ends in a crash through PlayInChild, which
 * forks and calls PlayHere in the child; the final part runs PlayHere in this process. A pipe
 * brings the child's end time or failure back to the parent. Go stops at the first failed part and
 * writes the closing result line.
 */
#include "app/runner/ScenarioRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/ScenarioPlayer.h"

namespace isles {
namespace {
using json = nlohmann::ordered_json;

void Emit(std::FILE* out, const json& line) {
  std::fprintf(out, "%s\n", line.dump().c_str());
  std::fflush(out);
}

// Three decimals for the lines written here, so 12.34567 shows as 12.346. The time handed from
// part to part stays unrounded.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// One part of the scenario: the steps up to and including a crash step, or the rest.
struct Part {
  // Indexes into the steps, with last one past the end. Five steps with a crash at index 2 give
  // [0, 3) and [3, 5).
  std::size_t first = 0, last = 0;
  bool endsInCrash = false;
};

// The defaults describe a failure with exit status 1, so an early return needs to fill in little
// more than the message.
struct PartResult {
  ScenarioPlayer::Outcome outcome = ScenarioPlayer::Outcome::Failed;
  double seconds = 0.0;  // scenario time at the end of the part
  int exitCode = 1;
  int failedStep = 0;
  std::string message;
};

class Run {
 public:
  Run(const Scenario& scenario, const ScenarioRunSettings& settings, std::FILE* out)
      : scenario_(scenario), settings_(settings), out_(out) {
    seed_ = settings.seedOverride.value_or(scenario.seed.value_or(1));
    newGame_ = settings.newGameFlag || scenario.newGame;
  }

  int Go() {
    std::vector<Part> parts;
    Part part;
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
      if (scenario_.steps[i].kind != StepKind::Crash) continue;
      part.last = i + 1;
      part.endsInCrash = true;
      parts.push_back(part);
      part = Part{i + 1, i + 1, false};
    }
    // The last part is added even when it is empty, as after a crash in final position. A session
    // is then still started on the save the crash left behind.
    part.last = scenario_.steps.size();
    parts.push_back(part);
    if (parts.size() > 1 && !settings_.session.recordPath.empty()) {
      // Each crash ends the process that played the part before it: no one recording could hold them all.
      std::fprintf(stderr, "isles: --record: a scenario with \"crash\" steps cannot be recorded\n");
      return 2;
    }

    double seconds = 0.0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (p > 0) {
        // A part before this one ends with its crash step, which sits at last - 1.
        const Step& crash = scenario_.steps[parts[p - 1].last - 1];
        Emit(out_, {{"step", crash.number}, {"time", Rounded(seconds)}, {"relaunched", true}});
      }
      const PartResult result =
          parts[p].endsInCrash ? PlayInChild(parts[p], p == 0, seconds) : PlayHere(parts[p], p == 0, seconds);
      if (result.outcome == ScenarioPlayer::Outcome::Failed) {
        json last = {{"result", "failed"}};
        // 0 means no step was to blame, for instance when the session did not start, so the key is
        // left out.
        if (result.failedStep > 0) last["step"] = result.failedStep;
        last["time"] = Rounded(result.seconds);
        last["message"] = result.message;
        Emit(out_, last);
        return result.exitCode;
      }
      seconds = result.seconds;
    }
    Emit(out_, {{"result", "passed"}, {"steps", scenario_.steps.size()}, {"time", Rounded(seconds)}});
    return 0;
  }

 private:
  PartResult PlayHere(const Part& part, bool first, double timeOffset) {
    SessionOptions options = settings_.session;
    options.seed = seed_;
    // Limited to the first part: starting a new game again after a crash would discard the
    // progress later steps are meant to find.
    options.newGame = first && newGame_;
    if (!scenario_.scene.empty()) options.scene = scenario_.scene;
    GameSession session(options);
    PartResult result;
    result.seconds = timeOffset;
    const SessionStatus status = session.Start();
    if (!status.ok) {
      std::fprintf(stderr, "isles: %s\n", status.message.c_str());
      // A failed start must not end with status 0, so a status without an exit code of its own
      // becomes 1.
      result.exitCode = status.exitCode != 0 ? status.exitCode : 1;
      result.message = status.message;
      return result;
    }
    if (first) {
      Emit(out_, {{"scenario", settings_.name},
                  {"seed", seed_},
                  {"new_game", newGame_},
                  {"scene", session.LoadedScene()},
                  {"steps", scenario_.steps.size()}});
    }
    ScenarioPlayer player(session, out_, timeOffset);
    result.outcome = player.Play(scenario_.steps, part.first, part.last);
    result.seconds = player.ScenarioSeconds();
    result.failedStep = player.FailedStep();
    result.message = player.FailureMessage();
    result.exitCode = result.outcome == ScenarioPlayer::Outcome::Failed ? 1 : 0;
    if (result.outcome == ScenarioPlayer::Outcome::CrashRequested) {
      // In the child: end now, as a crash would. Nothing is flushed, nothing is destroyed.
      char text[64];
      // 17 significant digits let the parent read back exactly the same double, so no rounding
      // error builds up from part to part.
      const int length = std::snprintf(text, sizeof text, "%.17g", result.seconds);
      if (reportFd_ >= 0) {
        [[maybe_unused]] ssize_t written = write(reportFd_, text, static_cast<std::size_t>(length));
      }
      // _exit skips the flushing of stdio buffers, so output is pushed out by hand. It skips the
      // destructor of session too, which leaves the save as a crash would.
      std::fflush(out_);
      _exit(0);
    }
    return result;
  }

  PartResult PlayInChild(const Part& part, bool first, double timeOffset) {
    PartResult result;
    result.seconds = timeOffset;
    int report[2];
    if (pipe(report) != 0) {
      result.message = std::string("cannot start the part before the crash: ") + std::strerror(errno);
      return result;
    }
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      close(report[0]);
      close(report[1]);
      result.message = std::string("cannot start the part before the crash: ") + std::strerror(errno);
      return result;
    }
    if (child == 0) {
      close(report[0]);
      reportFd_ = report[1];
      const PartResult inChild = PlayHere(part, first, timeOffset);
      // Not crashed: the part failed before its crash step; the parent prints the last line.
      const std::string text = "F" + std::to_string(inChild.exitCode) + " " + std::to_string(inChild.failedStep) +
                               " " + std::to_string(inChild.seconds) + " " + inChild.message;
      [[maybe_unused]] ssize_t written = write(report[1], text.data(), text.size());
      std::fflush(out_);
      _exit(inChild.exitCode);
    }
    // While the parent holds its own write end open, the read loop below would not see the end of
    // the pipe.
    close(report[1]);
    std::string text;
    char buffer[512];
    // Reads until the child's end closes, and does so before waiting for it: a child blocked on a
    // full pipe would not exit. A read interrupted by a signal is retried.
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (!text.empty() && text[0] == 'F') {
      char* end = nullptr;
      // Each conversion continues where the last one stopped and skips leading spaces. "F1 4 12.5
      // text" yields 1, 4 and 12.5, then one space is dropped and "text" is the message.
      result.exitCode = static_cast<int>(std::strtol(text.c_str() + 1, &end, 10));
      result.failedStep = static_cast<int>(std::strtol(end, &end, 10));
      result.seconds = std::strtod(end, &end);
      result.message = *end == ' ' ? std::string(end + 1) : std::string(end);
      return result;
    }
    // A crash step counts as reached only if a time arrived and the child exited with 0. Otherwise
    // the result stays failed, with the time at which the part began.
    if (text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      result.message = WIFSIGNALED(status)
                           ? "the run died of signal " + std::to_string(WTERMSIG(status)) + " before its crash step"
                           : "the run ended before its crash step";
      return result;
    }
    result.outcome = ScenarioPlayer::Outcome::CrashRequested;
    result.seconds = std::strtod(text.c_str(), nullptr);
    result.exitCode = 0;
    return result;
  }

  // Held by reference, so both must outlive the Run; RunScenario uses it within a single
  // expression.
  const Scenario& scenario_;
  const ScenarioRunSettings& settings_;
  std::FILE* out_;
  std::uint64_t seed_ = 1;
  bool newGame_ = false;
  // Set in the forked child alone. It tells PlayHere where to report the time of the crash; -1
  // means there is no parent to tell.
  int reportFd_ = -1;
};
}  // namespace

int RunScenario(const Scenario& scenario, const ScenarioRunSettings& settings, std::FILE* out) {
  return Run(scenario, settings, out).Go();
}

}  // namespace isles
