/*
 * Takes GameSession through its whole life on a save file in a scratch folder: Start opens the
 * save and loads a scene, Step runs frames, Restart makes a new world on the same save, and Quit
 * writes out and closes. Prefs and Resources are process-wide, so the tests also check that a
 * session which ends or fails to start leaves them as it should. Failed starts are judged by exit
 * code and message. Several tests open the save again through SqlitePrefsStore to see what really
 * reached the disk.
 */
#include "app/runner/GameSession.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"
#include "tests/kit/LogCapture.h"

namespace isles {
namespace {
using runner_test::ArenaOptions;

// Sessions are locals of the test bodies, so they are gone before the fixture's scratch folder and
// log capture are destroyed. The test component types are registered first, before any scene that
// uses them can load.
class GameSessionTest : public ::testing::Test {
 protected:
  GameSessionTest() { runner_test::UseRunnerTestTypes(); }
  std::filesystem::path Save() const { return scratch_ / "save.db"; }

  runner_test::ScratchFolder scratch_;
  testkit::LogCapture log_;
};

TEST_F(GameSessionTest, StartsOnTheMainSceneAndStepsFrames) {
  GameSession session(ArenaOptions(Save()));
  ASSERT_TRUE(session.Start().ok);
  EXPECT_EQ(session.LoadedScene(), "scenes/Main");
  ASSERT_NE(session.GetWorld(), nullptr);
  EXPECT_NE(session.World().FindByPath("Hero"), nullptr);
  for (int i = 0; i < 30; ++i) session.Step(GameSession::kFrameSeconds);
  EXPECT_EQ(session.Frames(), 30u);
  // 30 frames add up to half a second, so one frame is a sixtieth. The tolerance takes up the
  // rounding of the sum.
  EXPECT_NEAR(session.SimulatedSeconds(), 0.5, 1e-6);
}

// The content root is process-wide: a session's own root must not outlive it, or whatever runs next in the
// process loads from the wrong folder.
TEST_F(GameSessionTest, ASessionsContentRootLastsUntilItQuits) {
  const std::string before = engine::Resources::Root();
  {
    // Quit is not called: leaving the block has to be enough to put the former root back.
    GameSession session(ArenaOptions(Save()));
    ASSERT_TRUE(session.Start().ok);
    EXPECT_EQ(engine::Resources::Root(), runner_test::ArenaContent().string());
  }
  EXPECT_EQ(engine::Resources::Root(), before);
}

TEST_F(GameSessionTest, FallsBackToTheDemoSceneWhileTheGameHasNoMainScene) {
  // The app's own content without a main scene.
  const std::filesystem::path content = scratch_ / "content";
  const std::filesystem::path source = std::filesystem::path(build::kSourceDir) / "content";
  std::filesystem::create_directories(content / "scenes");
  // The parent folder has to exist first, because copying a directory creates only the last folder
  // of its target.
  std::filesystem::create_directories(content / "materials");
  std::filesystem::copy_file(source / "scenes/Demo.json", content / "scenes/Demo.json");
  std::filesystem::copy(source / "materials/demo", content / "materials/demo");
  // Built from plain defaults and not from ArenaOptions, so the scene stays the default one, and
  // it is that scene which the copied content lacks.
  SessionOptions options;
  options.savePath = Save();
  options.contentRoot = content.string();
  GameSession session(options);
  const SessionStatus status = session.Start();
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(session.LoadedScene(), kDemoScene);
  session.Step(GameSession::kFrameSeconds);
  // One frame was stepped and the count is 1, so the demo scene's own component really ran and was
  // not merely loaded.
  EXPECT_EQ(engine::Prefs::GetInt("demo_turntable_frames", 0), 1);
  // Falling back is a normal case and must not log a warning.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

// The scene is asked for by name here, so there is no fallback to the demo, and the message has to
// name the file that was looked for.
TEST_F(GameSessionTest, AMissingSceneOtherThanTheMainOneIsAnError) {
  SessionOptions options = ArenaOptions(Save());
  options.scene = "scenes/NoSuchScene";
  GameSession session(options);
  const SessionStatus status = session.Start();
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.exitCode, 2);
  EXPECT_NE(status.message.find("no scene"), std::string::npos) << status.message;
  EXPECT_NE(status.message.find("NoSuchScene.json"), std::string::npos) << status.message;
}

TEST_F(GameSessionTest, ContentThatDoesNotLoadEndsWithStatusTwoAndTheReason) {
  SessionOptions options = ArenaOptions(Save());
  options.scene = "scenes/Broken";
  GameSession session(options);
  const SessionStatus status = session.Start();
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.exitCode, 2);
  EXPECT_NE(status.message.find("Broken.json"), std::string::npos) << status.message;
  EXPECT_NE(status.message.find("NoSuchComponent"), std::string::npos) << status.message;
  EXPECT_FALSE(session.IsRunning());
  // A failed start must not leave its store behind as the current one, or code that runs later
  // would write to it.
  EXPECT_EQ(engine::Prefs::Current(), nullptr);
}

TEST_F(GameSessionTest, ARemoteConfigThatIsNotTuningValuesEndsWithStatusTwo) {
  // This is valid JSON, but a list and not named values, so it is the shape that must be refused.
  // The message names the flag so the user knows which file is meant.
  runner_test::WriteFile(scratch_ / "tune.json", "[1, 2]");
  SessionOptions options = ArenaOptions(Save());
  options.remoteConfig = scratch_ / "tune.json";
  GameSession session(options);
  const SessionStatus status = session.Start();
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.exitCode, 2);
  EXPECT_NE(status.message.find("--remote-config"), std::string::npos);
}

TEST_F(GameSessionTest, QuitLeavesEveryFrameOnDiskAndTheFacadeEmpty) {
  {
    GameSession session(ArenaOptions(Save()));
    ASSERT_TRUE(session.Start().ok);
    engine::Prefs::SetInt("money", 75);
    session.Step(GameSession::kFrameSeconds);
    engine::Prefs::SetInt("ticket", 2);  // written after the last frame: the quit must still keep it
    session.Quit();
    // A second Quit must do no harm; the end of the block then destroys the session that has
    // already quit.
    session.Quit();
    EXPECT_EQ(engine::Prefs::Current(), nullptr);
    EXPECT_EQ(session.GetWorld(), nullptr);
  }
  // Opened only after the session is gone, so the values come from the file and not from the
  // running game.
  auto reopened = engine::SqlitePrefsStore::Open(Save());
  EXPECT_EQ(reopened.status, engine::PrefsOpenStatus::Opened);
  EXPECT_EQ(reopened.store->GetInt("money", 0), 75);
  EXPECT_EQ(reopened.store->GetInt("ticket", 0), 2);
}

TEST_F(GameSessionTest, RestartStartsAFreshWorldOnTheSameSave) {
  SessionOptions options = ArenaOptions(Save());
  options.newGame = true;
  GameSession session(options);
  ASSERT_TRUE(session.Start().ok);
  engine::Prefs::SetInt("money", 12);
  // Moving the hero marks the old world: finding it back at the origin after the restart shows
  // that the scene was loaded again.
  session.World().FindByPath("Hero")->SetPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
  session.Step(GameSession::kFrameSeconds);

  ASSERT_TRUE(session.Restart().ok);
  EXPECT_NE(session.GetWorld(), nullptr);
  EXPECT_EQ(session.Frames(), 0u);
  // Frames counts from the latest start, while TotalFrames runs on across restarts and keeps the
  // one frame stepped before.
  EXPECT_EQ(session.TotalFrames(), 1u);
  // The new world is loaded from the scene again; the save is the one the old world wrote (and new game
  // does not wipe it a second time).
  EXPECT_EQ(session.World().FindByPath("Hero")->GetPosition(), engine::Vec3(0.0f));
  // The fallback of 30 differs from the 12 that was saved, so a save wiped by the restart would
  // show up here.
  EXPECT_EQ(engine::Prefs::GetInt("money", 30), 12);
  EXPECT_EQ(session.SaveOpenStatus(), engine::PrefsOpenStatus::Opened);
}

TEST_F(GameSessionTest, NewGameWipesTheSaveBeforeTheFirstFrame) {
  {
    // The block closes this store before the session opens the same file.
    auto store = engine::SqlitePrefsStore::Open(Save());
    store.store->SetInt("money", 500);
  }
  SessionOptions options = ArenaOptions(Save());
  options.newGame = true;
  GameSession session(options);
  ASSERT_TRUE(session.Start().ok);
  EXPECT_FALSE(engine::Prefs::HasKey("money"));
  // The key is gone, so the probe reports the amount a new game starts with.
  EXPECT_EQ(session.Probe().Money(session.World()), 30);
}

// One game per save, the second one (a new game included) refused before it touches anything.
TEST_F(GameSessionTest, ASecondGameOnASaveInPlayIsRefusedAndTouchesNothing) {
  GameSession first(ArenaOptions(Save()));
  ASSERT_TRUE(first.Start().ok);
  engine::Prefs::SetInt("money", 64);
  first.Step(GameSession::kFrameSeconds);

  SessionOptions options = ArenaOptions(Save());
  // Asking for a new game makes the check sharper: a wipe before the refusal would lose the 64
  // that is looked for below.
  options.newGame = true;
  GameSession second(options);
  const SessionStatus status = second.Start();
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.exitCode, 1);
  // Both sessions live in this one process, so the owner named in the message is this process
  // itself. The lock must hold between two sessions and not only between two programs.
  EXPECT_NE(status.message.find("in use by another game (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << status.message;
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(engine::Prefs::Current(), &first.Save()) << "the refused game replaced the running game's store";
  EXPECT_EQ(engine::Prefs::GetInt("money", 0), 64);
  // The running game must still be able to step and quit after the other was turned away.
  first.Step(GameSession::kFrameSeconds);
  first.Quit();

  GameSession later(ArenaOptions(Save()));
  ASSERT_TRUE(later.Start().ok) << "the save stayed locked after its game quit";
  EXPECT_EQ(engine::Prefs::GetInt("money", 0), 64);
}

TEST_F(GameSessionTest, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
  // A block of one repeated byte lacks the header that every SQLite database begins with, so it
  // cannot be opened as one.
  runner_test::WriteFile(Save(), std::string(4096, '\x5a'));
  GameSession session(ArenaOptions(Save()));
  ASSERT_TRUE(session.Start().ok);
  EXPECT_EQ(session.SaveOpenStatus(), engine::PrefsOpenStatus::RecoveredFromDamage);
  // The player's old progress is out of play now, so this must be logged, and exactly once.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(session.Probe().Island(session.World()), 1);
  session.Step(GameSession::kFrameSeconds);
}

TEST_F(GameSessionTest, FocusLossSyncsTheSaveIntoTheDatabaseFile) {
  GameSession session(ArenaOptions(Save()));
  ASSERT_TRUE(session.Start().ok);
  engine::Prefs::SetInt("money", 64);
  session.OnFocusChanged(false);
  // A sync on focus loss puts the value in the database file itself, where a power cut cannot take it.
  auto copy = scratch_ / "copy.db";
  // Only the main file is copied, while the session still runs. A value that was still in a side
  // file, such as SQLite's write-ahead log, would be missing from the copy.
  std::filesystem::copy_file(Save(), copy);
  auto reopened = engine::SqlitePrefsStore::Open(copy);
  EXPECT_EQ(reopened.store->GetInt("money", 0), 64);
  session.OnFocusChanged(true);
}

}  // namespace
}  // namespace isles
