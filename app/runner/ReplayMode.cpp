/*
 * Plays a recorded session back through a GameSession in one of three ways: up to a moment for a
 * screenshot, in the front end's window, or headless, where the state can be checked against the
 * recording. RunReplayMode() validates the file, compares build and content, and writes the
 * recorded save to a scratch folder for the session to start from. A ReplayPlayer then advances
 * the session frame by frame, and Report() turns its findings into messages and an exit code.
 */
#include "app/runner/ReplayMode.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "app/runner/ReplayFile.h"
#include "app/runner/ReplayHashes.h"
#include "app/runner/ReplayPlayer.h"
#include "app/runner/SaveTransfer.h"
#include "app/runner/ScratchSave.h"
#include "app/runner/StopSignal.h"
#include "engine/data/Resources.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace isles {
namespace {
namespace fs = std::filesystem;

void Error(const std::string& message) { std::fprintf(stderr, "isles: %s\n", message.c_str()); }

// Nullopt when the file cannot be opened or a read fails. An empty file gives an empty vector,
// which ReplayReader::Open() then refuses.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The differences that make a replay mean something else here; empty when there are none.
std::string Mismatch(const ReplayHeader& header, const AppOptions& options) {
  std::string problems;
  if (header.buildVersion != build::kVersion)
    problems += "it was recorded by isles " + header.buildVersion + ", this is isles " + build::kVersion;
  const std::string root = options.contentRoot.empty() ? engine::Resources::Root() : options.contentRoot;
  std::string why;
  const std::optional<std::uint64_t> content = ContentHash(root, &why);
  // Content that cannot be read counts as a mismatch too, with ContentHash()'s own message as the
  // reason.
  if (!content || *content != header.contentHash) {
    if (!problems.empty()) problems += "; ";
    problems += content ? "it was recorded on other content than " + root : why;
  }
  return problems;
}

// A divergence gives 1 even without `check`; differences in state matter only with it. The first
// differing frame is reported ahead of the end state, because it shows where the runs parted.
int Report(ReplayPlayer& player, const ReplayReader& reader, bool check, double wallSeconds) {
  std::printf("replayed %" PRIu64 " of %" PRIu64 " frames (%.1f simulated seconds) in %.2f s\n", player.Frames(),
              reader.Frames(), player.Seconds(), wallSeconds);
  if (!player.Divergence().empty()) {
    Error("the replay cannot go on at " + player.Divergence());
    return 1;
  }
  if (!check) return 0;
  const bool endMatches = player.EndStateMatches();
  if (const std::optional<std::uint64_t> frame = player.FirstDifferentFrame()) {
    char text[160];
    std::snprintf(text, sizeof text, "check failed: the state first differs at frame %" PRIu64 " (%.2f s)%s", *frame,
                  player.FirstDifferentSeconds(), endMatches ? "" : "; the end state differs too");
    Error(text);
    return 1;
  }
  // No hash along the way differed, so the difference showed up only after the last of them.
  if (!endMatches) {
    Error("check failed: the end state differs (every one of the " + std::to_string(player.HashesCompared()) +
          " state hashes along the way matched)");
    return 1;
  }
  std::printf("check passed: %" PRIu64 " state hashes and the end state match the recording\n",
              player.HashesCompared());
  return 0;
}

}  // namespace

// Builds a session that starts as the recorded one did. The content root comes from the caller
// because the header holds only a hash of the content. `error` must not be null: the failure paths
// here write through it.
std::optional<SessionOptions> ReplaySessionOptions(const ReplayHeader& header, const ScratchSave& scratch,
                                                   const std::string& contentRoot, std::string* error) {
  const std::optional<SaveValues> values = ParseSaveDocument(header.saveJson, error);
  if (!values) return std::nullopt;
  SessionOptions session;
  session.contentRoot = contentRoot;
  session.scene = header.scene;
  session.seed = header.seed;
  session.cheats = header.cheats;
  engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(scratch.File());
  // A store without a file behind it will not do: the session is given only the path and would not
  // find the values there.
  if (opened.store == nullptr || !opened.store->IsBackedByFile()) {
    *error = "cannot make the scratch save in " + scratch.Folder().string();
    return std::nullopt;
  }
  if (!WriteSaveValues(*opened.store, *values)) {
    *error = "cannot write the scratch save in " + scratch.Folder().string();
    return std::nullopt;
  }
  if (header.tuning) {
    const fs::path tuning = scratch.Folder() / "tuning.json";
    std::ofstream out(tuning, std::ios::binary);
    out << *header.tuning;
    // Closing flushes the stream, so a failed write shows in the test below, before the path is
    // handed on.
    out.close();
    if (!out) {
      *error = "cannot write the recorded tuning file in " + scratch.Folder().string();
      return std::nullopt;
    }
    session.remoteConfig = tuning;
  }
  session.savePath = scratch.File();
  return session;
}

int RunReplayMode(const AppOptions& options, const ReplayFrontEnd& frontEnd) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(options.replayPath);
  if (!bytes) {
    Error("--replay " + options.replayPath + ": cannot read it");
    // 2 marks a replay that is refused before a session exists; a scratch folder that cannot be
    // made gives 1.
    return 2;
  }
  std::string why;
  std::optional<ReplayReader> reader = ReplayReader::Open(std::move(*bytes), &why);
  if (!reader) {
    Error("--replay " + options.replayPath + ": " + why);
    return 2;
  }
  const ReplayHeader& header = reader->Header();
  if (const std::string mismatch = Mismatch(header, options); !mismatch.empty()) {
    if (!options.replayForce) {
      Error("--replay " + options.replayPath + ": " + mismatch + " (--force plays it anyway)");
      return 2;
    }
    Error("--replay " + options.replayPath + ": " + mismatch + "; played anyway (--force)");
  }

  // Declared before the session and so destroyed after it, since the session's save path comes
  // from here.
  ScratchSave scratch("isles-replay");
  if (!scratch.Ok()) {
    Error("--replay: cannot make a scratch folder for the recorded save");
    return 1;
  }
  const std::optional<SessionOptions> sessionOptions =
      ReplaySessionOptions(header, scratch, options.contentRoot, &why);
  if (!sessionOptions) {
    Error("--replay " + options.replayPath + ": " + why);
    return 2;
  }
  GameSession session(*sessionOptions);
  const SessionStatus status = session.Start();
  if (!status.ok) {
    Error(status.message);
    return status.exitCode;
  }
  ReplayPlayer player(session, *reader);
  std::printf("isles %s replay: %s, %" PRIu64 " frames recorded by isles %s\n", build::kVersion,
              options.replayPath.c_str(), reader->Frames(), header.buildVersion.c_str());
  // Puts the line out before playback even when stdout is buffered into a pipe or file.
  std::fflush(stdout);
  InstallStopSignals();
  // Taken after Start(), so the reported time leaves out loading.
  const auto start = std::chrono::steady_clock::now();

  if (!options.screenshotPath.empty()) {
    // Half a step of tolerance picks the frame nearest the wanted time. With steps of 0.1 s and
    // 0.2 s played, a target of 0.27 takes one more step (0.25 < 0.27), while 0.24 stays. A replay
    // that ends sooner is pictured in its last state.
    while (player.Seconds() + player.NextDt() * 0.5 < options.screenshotAt &&
           player.Advance() == ReplayPlayer::Status::Stepped) {
    }
    // Report() returns 1 for a divergence before it looks at `check`, so false is enough.
    if (!player.Divergence().empty()) return Report(player, *reader, false, 0.0);
    // The picture has to be made before Quit(), and only from a session that is still running.
    const bool written =
        session.IsRunning() && frontEnd.picture && frontEnd.picture(session.World(), options.screenshotPath);
    session.Quit();
    if (!written) {
      Error("--screenshot: could not render " + options.screenshotPath);
      return 1;
    }
    std::printf("wrote %s (at %.2f s of the replay)\n", options.screenshotPath.c_str(), player.Seconds());
    return 0;
  }

  if (!options.replayHeadless && frontEnd.window) {
    const auto step = [&player] { return player.Advance() == ReplayPlayer::Status::Stepped; };
    // The window drives playback by calling `step`, which returns false once no frame was stepped.
    // A result other than 0 falls through to the headless loop with the same session and player.
    if (frontEnd.window(session, step) == 0) {
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
      return Report(player, *reader, false, wall.count());  // the window has ended the session
    }
    Error("the window could not be opened; replaying headless instead");
  }
  // A stop request takes effect between frames, and the part replayed so far is still reported.
  while (!StopRequested() && player.Advance() == ReplayPlayer::Status::Stepped) {
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  // Report() asks the player about the end state, so it comes before Quit().
  const int result = Report(player, *reader, options.replayCheck, wall.count());
  session.Quit();
  return result;
}

}  // namespace isles
