// Saving on a disk that fills up: the log is what fills it, so writing must fold the log into the database
// and try again rather than give up; changes wait in memory while the disk stays full, with a warning now
// and then, and are written as soon as space returns.
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/engine/prefs/SmallDiskVfs.h"
#include "tests/kit/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqlitePrefsOptions;
using engine::SqlitePrefsStore;
using prefs_test::SmallDisk;

// A frame of play: a clock that always changes and a big value that changes with it, so that every commit
// adds pages to the log.
void PlayFrame(SqlitePrefsStore& store, int frame) {
  store.SetInt("clock", frame);
  store.SetString("stack", std::string(3000, static_cast<char>('a' + frame % 26)));
  store.EndFrame();
}

class FullDisk : public ::testing::Test {
 protected:
  FullDisk() { SmallDisk::Install(); }

  // A save played for a frame, closed, and opened again on a disk with no room left: its log is empty, so
  // the first commit needs space that is not there.
  std::unique_ptr<SqlitePrefsStore> OpenOnFullDisk() {
    {
      auto store = OpenOnSmallDisk();
      PlayFrame(*store, 0);
    }
    auto store = OpenOnSmallDisk();
    SmallDisk::FillUp();
    return store;
  }

  std::unique_ptr<SqlitePrefsStore> OpenOnSmallDisk() {
    SqlitePrefsOptions options;
    options.syncPeriodSeconds = 3.0f;
    options.vfs = SmallDisk::kVfsName;
    return SqlitePrefsStore::Open(path_, options).store;
  }
  // What a fresh start finds in the file (through the ordinary disk).
  int StoredInt(const char* key) {
    return SqlitePrefsStore::Open(path_, prefs_test::ReadOnly()).store->GetInt(key, -1);
  }

  prefs_test::ScratchDir dir_;
  const fs::path path_ = dir_ / "save.db";
  testkit::LogCapture log_;
};

TEST_F(FullDisk, ALogThatFillsASmallDiskIsFoldedInAndEveryFrameIsStillSaved) {
  auto store = OpenOnSmallDisk();
  ASSERT_TRUE(store->IsBackedByFile());
  PlayFrame(*store, 0);
  store->Sync();
  // Room for the database and a log of some twenty frames, far below SQLite's own checkpoint size.
  SmallDisk::SetCapacity(SmallDisk::Used() + 96 * 1024);
  log_.Clear();
  for (int frame = 1; frame <= 600; ++frame) PlayFrame(*store, frame);

  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0) << "a disk the save fits on was reported full";
  EXPECT_EQ(StoredInt("clock"), 600);
}

TEST_F(FullDisk, WhileTheDiskStaysFullChangesWaitWithARepeatedWarningAndAreWrittenWhenSpaceReturns) {
  auto store = OpenOnFullDisk();
  log_.Clear();

  for (int frame = 1; frame <= 100; ++frame) {
    PlayFrame(*store, frame);
    store->Tick(0.5f);
  }
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetInt("clock"), 100) << "the game must go on in memory";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1) << "50 s of failing: one warning, not one per try";
  for (int frame = 101; frame <= 120; ++frame) {
    PlayFrame(*store, frame);
    store->Tick(0.5f);
  }
  for (int i = 0; i < 4; ++i) store->Tick(0.5f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2) << "a disk full for over a minute is said again";
  EXPECT_EQ(log_.Count("still cannot be written"), 1);
  EXPECT_EQ(StoredInt("clock"), 0);

  SmallDisk::SetCapacity(SmallDisk::Used() + 1024 * 1024);
  store->Tick(3.0f);
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(StoredInt("clock"), 120);
  PlayFrame(*store, 121);
  EXPECT_EQ(StoredInt("clock"), 121) << "frames are committed one by one again";
}

TEST_F(FullDisk, ChangesThatNeverFitAreReportedAsUnsavedWhenTheStoreCloses) {
  auto store = OpenOnFullDisk();
  PlayFrame(*store, 1);
  store->Sync();
  EXPECT_TRUE(store->HasUnsavedChanges());
  log_.Clear();
  store.reset();
  EXPECT_EQ(log_.Count("are lost"), 1);
  SmallDisk::SetCapacity(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(StoredInt("clock"), 0) << "what was saved before the disk filled is still there";
}

}  // namespace
