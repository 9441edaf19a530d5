// A session recorded on the test arena (a hero steered by the joystick, a key counter, a button that counts
// presses and a locked one) and played back by --replay, whole and tampered with.
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "app/runner/GameSession.h"
#include "app/runner/ReplayFile.h"
#include "app/runner/ReplayMode.h"
#include "app/runner/ReplayPlayer.h"
#include "app/runner/ScratchSave.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"
#include "tests/kit/LogCapture.h"

namespace isles {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed when it goes out of scope, so the file is complete once this
// returns.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Game code that presses a button by itself every 30 frames (a tutorial that moves on, say).
class SelfClicker : public engine::Component {
 public:
  void Update() override {
    // The count goes up before the test, so the presses fall on updates 30, 60, 90 and so on. They
    // happen inside a step of the session, unlike the presses the tests make between steps.
    if (++frames_ % 30 == 0) GetWorld()->FindByPath("Panel/Buy")->GetComponent<engine::Button>()->Click();
  }

 private:
  int frames_ = 0;
};

class ReplaySessionTest : public ::testing::Test {
 protected:
  ReplaySessionTest() { runner_test::UseRunnerTestTypes(); }
  // The screen is shared by the whole process and both recording and playback can resize it, so it
  // is put back for the next test.
  ~ReplaySessionTest() override { engine::Screen::ResetToDefaults(); }

  fs::path Save() const { return scratch_.Path() / "save.db"; }
  fs::path Replay() const { return scratch_.Path() / "session.replay"; }

  // What a player in a window does, between frames of uneven length: steer, press U, buy (and try the locked
  // button), resize the window, look away and back, and relaunch once.
  void Record() {
    SessionOptions options = runner_test::ArenaOptions(Save());
    options.recordPath = Replay();
    options.seed = 7;
    GameSession session(options);
    ASSERT_TRUE(session.Start().ok);
    for (int frame = 0; frame < 600; ++frame) {
      // World and stick are looked up anew in each frame, so nothing held from before the restart
      // at frame 400 is used after it.
      engine::World& world = session.World();
      auto* stick = world.FindComponent<engine::VirtualJoystick>();
      ASSERT_NE(stick, nullptr);
      // The division is between integers, so the direction holds for 40 frames and then turns by
      // 0.9 radians. Frame 85 gives 2 * 0.9 = 1.8.
      const float angle = static_cast<float>(frame / 40) * 0.9f;
      // Held for 80 frames out of every 97 and let go for the other 17.
      if (frame % 97 < 80)
        stick->Hold(engine::Vec2(std::cos(angle), std::sin(angle)));
      else
        stick->Release();
      if (frame % 45 == 3) world.GetSystem<engine::Keyboard>().Tap(engine::Key::U);
      // Nine presses, at 10, 80 and so on up to 570. A recording counts its frames from 1, so the
      // first of them belongs to frame 11.
      if (frame % 70 == 10) world.FindByPath("Panel/Buy")->GetComponent<engine::Button>()->Click();
      if (frame == 150) world.FindByPath("Panel/Locked")->GetComponent<engine::Button>()->Click();
      if (frame == 200) engine::Screen::Set(960, 540, 110.0f);
      if (frame == 250) session.OnFocusChanged(false);
      if (frame == 251) session.OnFocusChanged(true);
      if (frame == 400) {
        ASSERT_TRUE(session.Restart().ok);
      }
      // Every third step is longer, so a playback at an even rate would not end in the same state.
      session.Step(frame % 3 == 0 ? 0.0213f : 1.0f / 60.0f);
    }
    // After the last frame: the closing record.
    session.World().FindByPath("Panel/Buy")->GetComponent<engine::Button>()->Click();
    session.Quit();
    // Otherwise a replay in the same test would start on the resized screen and not on the default
    // one.
    engine::Screen::ResetToDefaults();
  }

  // The content root is the one the recording was made with, so the content hash in the header
  // fits unless a test changes it.
  AppOptions ReplayOptions() const {
    AppOptions options;
    options.mode = AppMode::Replay;
    options.replayPath = Replay().string();
    options.replayHeadless = true;
    options.replayCheck = true;
    options.contentRoot = runner_test::ArenaContent().string();
    return options;
  }

  // The recording written again with `header` and `frame` changed as given.
  void Rewrite(const std::function<void(ReplayHeader&)>& header,
               const std::function<void(std::uint64_t, ReplayFrame&)>& frame) {
    std::string error;
    std::optional<ReplayReader> reader = ReplayReader::Open(ReadBytes(Replay()), &error);
    ASSERT_TRUE(reader) << error;
    // The header is changed before the writer is made, because the writer takes it at
    // construction.
    ReplayHeader changed = reader->Header();
    header(changed);
    ReplayWriter writer(changed);
    ReplayFrame read;
    // Counts from 1 like the messages do, and also visits the closing record, which Next hands out
    // last.
    for (std::uint64_t index = 1; reader->Next(read); ++index) {
      frame(index, read);
      writer.AddFrame(read);
    }
    // The state hashes stay as recorded while Finish adds a fitting checksum. The file therefore
    // opens as an intact one, and a changed input first shows when it is played.
    WriteBytes(Replay(), writer.Finish(reader->FinalStateHash()));
  }

  runner_test::ScratchFolder scratch_;
  testkit::LogCapture log_;
};

TEST_F(ReplaySessionTest, AReplayedSessionEndsInTheRecordedStateAndLeavesThePlayersSaveAlone) {
  Record();
  ASSERT_TRUE(fs::exists(Replay()));
  // Both the bytes and the time of the last write are kept, so even a rewrite with the same
  // content would be noticed.
  const std::vector<std::uint8_t> saveBefore = ReadBytes(Save());
  const fs::file_time_type savedAt = fs::last_write_time(Save());

  EXPECT_EQ(RunReplayMode(ReplayOptions(), {}), 0);

  EXPECT_EQ(ReadBytes(Save()), saveBefore);
  EXPECT_EQ(fs::last_write_time(Save()), savedAt);
  // Every kind of input mattered: a replay of nothing would end elsewhere.
  engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(Save());
  // The save is opened after the comparisons above, so opening it cannot affect them.
  ASSERT_NE(opened.store, nullptr);
  EXPECT_GT(opened.store->GetInt("bought", 0), 5);
  EXPECT_GT(opened.store->GetInt("pressed_U", 0), 5);
}

TEST_F(ReplaySessionTest, APlaybackThatDriftsNamesTheFirstFrameWhoseStateDiffers) {
  Record();
  // The stick pushed the other way for one frame: the hero ends elsewhere from there on.
  Rewrite([](ReplayHeader&) {},
          [](std::uint64_t index, ReplayFrame& frame) {
            // Frame 450 is index 449 in Record, and 449 % 97 is 61, which is below 80. The stick
            // is held there, so turning it round makes a difference.
            if (index == 450) frame.stickState.direction = -frame.stickState.direction;
          });
  EXPECT_EQ(RunReplayMode(ReplayOptions(), {}), 1);

  std::string error;
  std::optional<ReplayReader> reader = ReplayReader::Open(ReadBytes(Replay()), &error);
  ASSERT_TRUE(reader) << error;
  // The playback gets a save of its own, apart from the one that was recorded.
  ScratchSave scratch("isles-replay-test");
  const std::optional<SessionOptions> options =
      ReplaySessionOptions(reader->Header(), scratch, runner_test::ArenaContent().string(), &error);
  ASSERT_TRUE(options) << error;
  GameSession session(*options);
  ASSERT_TRUE(session.Start().ok);
  ReplayPlayer player(session, *reader);
  // Each call plays one recorded frame, and the loop ends at the first status other than Stepped.
  while (player.Advance() == ReplayPlayer::Status::Stepped) {
  }
  // A state that differs does not stop the playback. All frames are played and Divergence stays
  // empty, so the drift is seen in the compared hashes and the end state.
  EXPECT_TRUE(player.Divergence().empty()) << player.Divergence();
  EXPECT_EQ(player.Frames(), reader->Frames());
  ASSERT_TRUE(player.FirstDifferentFrame());
  // The change cannot show before the frame it was made in. Three steps last about 0.0546 s, so a
  // simulated second takes about 55 frames, and 60 are enough to reach the next hash.
  EXPECT_GE(*player.FirstDifferentFrame(), 450u);
  EXPECT_LE(*player.FirstDifferentFrame(), 450u + 60u);  // hashes are a simulated second apart
  EXPECT_FALSE(player.EndStateMatches());
}

TEST_F(ReplaySessionTest, ClicksTheGameMakesInItsOwnFramesAreNotRecordedAsInput) {
  SessionOptions options = runner_test::ArenaOptions(Save());
  options.recordPath = Replay();
  {
    GameSession session(options);
    ASSERT_TRUE(session.Start().ok);
    // Added after Start, so it is part of neither the scene nor the recording.
    session.World().FindByPath("Panel")->AddComponent<SelfClicker>();
    for (int frame = 0; frame < 120; ++frame) {
      // The one press from outside a step, and so the one that counts as input.
      if (frame == 50) session.World().FindByPath("Panel/Buy")->GetComponent<engine::Button>()->Click();
      session.Step(1.0f / 60.0f);
    }
  }
  std::string error;
  std::optional<ReplayReader> reader = ReplayReader::Open(ReadBytes(Replay()), &error);
  ASSERT_TRUE(reader) << error;
  int clicks = 0;
  ReplayFrame frame;
  while (reader->Next(frame)) {
    for (const ReplayEvent& event : frame.events) clicks += event.kind == ReplayEventKind::Click ? 1 : 0;
  }
  EXPECT_EQ(clicks, 1);

  // Opened again because the first reader has been read to its end.
  reader = ReplayReader::Open(ReadBytes(Replay()), &error);
  ScratchSave scratch("isles-replay-test");
  const std::optional<SessionOptions> replayOptions =
      ReplaySessionOptions(reader->Header(), scratch, runner_test::ArenaContent().string(), &error);
  ASSERT_TRUE(replayOptions) << error;
  GameSession session(*replayOptions);
  ASSERT_TRUE(session.Start().ok);
  // The playback needs the component as well. Without it just the recorded press would happen, and
  // the states would differ.
  session.World().FindByPath("Panel")->AddComponent<SelfClicker>();
  ReplayPlayer player(session, *reader);
  while (player.Advance() == ReplayPlayer::Status::Stepped) {
  }
  EXPECT_FALSE(player.FirstDifferentFrame());
  EXPECT_TRUE(player.EndStateMatches());
  // The component presses at updates 30, 60, 90 and 120, and the recorded press makes five.
  EXPECT_EQ(session.Save().GetInt("bought", 0), 5);  // four of its own and the player's
}

// The exit code tells two kinds of failure apart. Wrong content, another build or a broken save is
// refused with 2, while a playback that starts and cannot go on ends with 1. With force, other
// content is played after all and ends with 0.
TEST_F(ReplaySessionTest, RefusesReplaysThatCannotMeanTheSameHere) {
  struct Case {
    const char* name;
    std::function<void(ReplayHeader&)> header;
    std::function<void(std::uint64_t, ReplayFrame&)> frame;
    bool force;
    int exit;
    const char* says;
  };
  const auto keep = [](ReplayHeader&) {};
  const auto keepFrames = [](std::uint64_t, ReplayFrame&) {};
  const std::vector<Case> cases = {
      {"other content", [](ReplayHeader& h) { h.contentHash ^= 1; }, keepFrames, false, 2, "other content"},
      {"other content, forced", [](ReplayHeader& h) { h.contentHash ^= 1; }, keepFrames, true, 0, "played anyway"},
      {"another build", [](ReplayHeader& h) { h.buildVersion = "0.0.1"; }, keepFrames, false, 2,
       "recorded by isles 0.0.1"},
      {"a click on a button that is not there", keep,
       [](std::uint64_t, ReplayFrame& f) {
         // The path still leads to the button, so it is the name that no longer fits. The first
         // press was recorded in frame 11, which is where playback stops.
         for (ReplayEvent& e : f.events) {
           if (e.kind == ReplayEventKind::Click) e.click.nodeName = "Sell";
         }
       },
       false, 1, "cannot go on at frame 11: the recorded click finds no button"},
      {"a save that is no save", [](ReplayHeader& h) { h.saveJson = "[1, 2]"; }, keepFrames, false, 2, "--replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded afresh for each case, because Rewrite replaces the file in place.
    Record();
    Rewrite(c.header, c.frame);
    AppOptions options = ReplayOptions();
    options.replayForce = c.force;
    testing::internal::CaptureStderr();
    const int exit = RunReplayMode(options, {});
    // Ends the capture before anything is checked, so that the message is at hand for a failed
    // check and the next case can start a capture of its own.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit, c.exit);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace isles
