// Opening whatever is found at the save path: unusable files are kept aside and replaced by a fresh store,
// files that merely cannot be used right now are left alone while the game runs in memory.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/kit/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PrefsOpenStatus;
using engine::SqlitePrefsStore;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

// Runs SQL on a raw connection, as another program would.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error != nullptr ? error : "");
  sqlite3_free(error);
  // Closing the last connection also moves any write-ahead log into the database file, so the
  // caller finds the rows there.
  sqlite3_close(db);
}

// A good save file with enough values to span several database pages.
void MakeGoodStore(const fs::path& path) {
  // The store is closed when this function returns, so the callers that cut or overwrite the file
  // work on a complete database. 300 values of 100 bytes make at least 30000 bytes, more than
  // seven pages of 4096.
  auto store = SqlitePrefsStore::Open(path).store;
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  store->EndFrame();
}

// One way to spoil a save. `name` becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique; `make` gets a path at which no file exists yet.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// INSTANTIATE_TEST_SUITE_P below calls this while static objects are still being set up. A static
// inside the function is built on first use, so it is ready by then. A new entry is picked up by
// both tests without further changes.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"AnEmptyFile", [](const fs::path& p) { WriteFile(p, ""); }},
      {"AFileOfText", [](const fs::path& p) { WriteFile(p, std::string(5000, 'x') + "\nnot a save file\n"); }},
      {"AJsonFile", [](const fs::path& p) { WriteFile(p, R"({"money": 30, "island": 2})"); }},
      {"AFewBytesOfGarbage", [](const fs::path& p) { WriteFile(p, std::string("\x01\x02\x03\xff", 4)); }},
      {"AStoreCutToHalfItsSize",
       [](const fs::path& p) {
         MakeGoodStore(p);
         // The header on the first page survives and still tells of a database twice as long.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"AStoreCutToItsHeader",
       [](const fs::path& p) {
         MakeGoodStore(p);
         // 100 bytes is the exact length of SQLite's file header, so the file looks like a
         // database by its first bytes but has no page content.
         fs::resize_file(p, 100);
       }},
      // The last bytes of the last page hold the tail of a value: cut, they read back as zeros, which the
      // integrity check cannot tell from a value.
      {"AStoreCutByAFewBytes",
       [](const fs::path& p) {
         {
           // The inner block closes the store before the file is measured, so the size is that of
           // the finished database and not of one whose values are still in the log.
           auto store = SqlitePrefsStore::Open(p).store;
           store->SetString("Player", std::string(200, 'v'));
           store->EndFrame();
         }
         // The length is now 8 bytes short of a whole number of pages.
         fs::resize_file(p, fs::file_size(p) - 8);
       }},
      {"AStoreWithAPageOverwritten",
       [](const fs::path& p) {
         MakeGoodStore(p);
         std::string bytes = ReadFile(p);
         // Guards the layout the next line relies on: the overwritten range is page 2, and pages
         // must follow it. Page 1 with its header stays valid, so the damage shows only to a
         // reader that goes past it.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0x5a);
         WriteFile(p, bytes);
       }},
      {"AStoreWithABadCellPointer",
       [](const fs::path& p) {
         MakeGoodStore(p);
         std::string bytes = ReadFile(p);
         // A leaf page starts with an 8-byte header, followed by 2-byte pointers to its cells.
         // Bytes 8 and 9 are the first pointer, and 0xffff (65535) lies far outside a page of 4096
         // bytes.
         const std::size_t lastPage = bytes.size() - 4096;
         bytes[lastPage + 8] = bytes[lastPage + 9] = static_cast<char>(0xff);
         WriteFile(p, bytes);
       }},
      {"ADatabaseOfAnotherProgram",
       [](const fs::path& p) {
         // Nothing is broken in this file: SQLite opens it without complaint, and it counts as
         // damaged only because it is not a prefs store.
         RunSql(p, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);");
       }},
      {"ADatabaseWithOurIdButAnotherTable",
       [](const fs::path& p) { RunSql(p, "PRAGMA application_id = 1230195781; CREATE TABLE prefs (name TEXT);"); }},
  };
  return damages;
}

// The parameter is an index into Damages(), so a test looks its damage up and the name generator
// can do the same.
class DamagedSaveFile : public ::testing::TestWithParam<std::size_t> {
 protected:
  prefs_test::ScratchDir dir_;
  // Built from dir_, which must therefore be declared before it.
  const fs::path path_ = dir_ / "save.db";
  testkit::LogCapture log_;
};

TEST_P(DamagedSaveFile, IsKeptAsideWithOneWarningAndAFreshStoreTakesItsPlace) {
  Damages()[GetParam()].make(path_);
  const std::string original = ReadFile(path_);
  // Some damages are made with the store itself, so whatever was logged meanwhile is dropped
  // before the counts below.
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(opened.status, PrefsOpenStatus::RecoveredFromDamage);
  ASSERT_FALSE(opened.keptAside.empty());
  EXPECT_EQ(opened.keptAside.parent_path(), path_.parent_path());
  // rfind with start position 0 can only match at the beginning, so this asks whether the name
  // starts with the prefix.
  EXPECT_EQ(opened.keptAside.filename().string().rfind("save.db.damaged-", 0), 0u) << opened.keptAside;
  EXPECT_EQ(ReadFile(opened.keptAside), original) << "the damaged file was not kept as it was";

  ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
  const std::string& warning = log_.Lines().back().message;
  EXPECT_NE(warning.find(path_.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(opened.keptAside.string()), std::string::npos) << warning;

  auto& store = *opened.store;
  EXPECT_TRUE(store.IsBackedByFile());
  // Several of the damages begin as a good store holding key0. Finding it here would mean old
  // content had leaked into the fresh store.
  EXPECT_FALSE(store.HasKey("key0"));
  store.SetInt("money", 30);
  store.EndFrame();
  // The store is closed before the path is opened again, so the second open shows that the
  // replacement is a lasting file that needs no recovery of its own.
  opened.store.reset();
  auto reopened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(reopened.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(reopened.store->GetInt("money"), 30);
}

// The same damages opened read-only: the problem is reported to the caller through `problem` and
// not as a warning, and nothing is renamed or replaced.
TEST_P(DamagedSaveFile, IsLeftAsItIsByACommandThatOnlyReads) {
  Damages()[GetParam()].make(path_);
  const std::string original = ReadFile(path_);
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path_, prefs_test::ReadOnly());
  EXPECT_EQ(opened.status, PrefsOpenStatus::Unreadable);
  EXPECT_FALSE(opened.problem.empty());
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
  // Closed before the comparison, so a change made while closing would be seen too.
  opened.store.reset();
  EXPECT_EQ(ReadFile(path_), original);
  EXPECT_TRUE(dir_.FilesStartingWith("save.db.damaged").empty());
}

// The end of the range is exclusive, so the indices run from 0 to the last entry of Damages().
INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveFile, ::testing::Range<std::size_t>(0, Damages().size()),
                         [](const auto& info) { return std::string(Damages()[info.param].name); });

class OddSavePath : public ::testing::Test {
 protected:
  // The store works for this run: values written can be read back.
  static void ExpectWorkingInMemory(SqlitePrefsStore& store) {
    EXPECT_FALSE(store.IsBackedByFile());
    // The calls that normally reach the file are all made here, because each must do no harm
    // without one and must leave the value readable.
    store.SetInt("money", 5);
    store.EndFrame();
    store.Tick(10.0f);
    store.Sync();
    EXPECT_EQ(store.GetInt("money"), 5);
  }

  prefs_test::ScratchDir dir_;
  const fs::path path_ = dir_ / "save.db";
  testkit::LogCapture log_;
};

TEST_F(OddSavePath, TheLogAndIndexOfADamagedFileGoAsideWithIt) {
  // The three files get different content, so the checks below can tell that the log went to the
  // name matching its database.
  WriteFile(path_, "garbage where a database should be");
  WriteFile(fs::path(path_.string() + "-wal"), "old log");
  WriteFile(fs::path(path_.string() + "-shm"), std::string(32768, '\0'));

  auto opened = SqlitePrefsStore::Open(path_);
  ASSERT_EQ(opened.status, PrefsOpenStatus::RecoveredFromDamage);
  EXPECT_EQ(ReadFile(opened.keptAside.string() + "-wal"), "old log");
  // The index is derived from the log (SQLite rebuilds it while reading), so only its place matters.
  EXPECT_TRUE(fs::exists(opened.keptAside.string() + "-shm"));
  EXPECT_TRUE(opened.store->IsBackedByFile());
  EXPECT_FALSE(opened.store->HasKey("anything"));
}

TEST_F(OddSavePath, ALogWithoutItsDatabaseIsKeptAsideAndNotReplayedIntoTheFreshStore) {
  // A real log: written by a connection that never checkpointed, its database then lost.
  const fs::path other = dir_ / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, the table and the row stay in the log and are not copied into
  // other.db.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES ('money', 0, 999);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The log is read while the connection is open, because closing the last connection checkpoints
  // the log and deletes it.
  const std::string log = ReadFile(fs::path(other.string() + "-wal"));
  sqlite3_close(db);
  ASSERT_FALSE(log.empty());
  // Only the log is put at the save path, with no database beside it. If a fresh database were
  // made there first, SQLite could replay the row money = 999 into it.
  WriteFile(fs::path(path_.string() + "-wal"), log);
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(opened.status, PrefsOpenStatus::RecoveredFromDamage);
  // With no database to keep, keptAside names the log itself.
  EXPECT_EQ(ReadFile(opened.keptAside), log);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(opened.store->IsBackedByFile());
  EXPECT_FALSE(opened.store->HasKey("money"));
  opened.store.reset();
  // Opened once more, since a log left in place could also be replayed at a later start.
  EXPECT_FALSE(SqlitePrefsStore::Open(path_).store->HasKey("money"));
}

TEST_F(OddSavePath, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
  WriteFile(path_, "first damaged file");
  auto first = SqlitePrefsStore::Open(path_);
  // The first store is closed before the path is overwritten, so its own closing writes cannot
  // land in the second damaged file.
  first.store.reset();
  WriteFile(path_, "second damaged file");
  auto second = SqlitePrefsStore::Open(path_);

  ASSERT_EQ(second.status, PrefsOpenStatus::RecoveredFromDamage);
  // Both recoveries happen within moments of each other, so a name made from a coarse time alone
  // could be the same twice.
  EXPECT_NE(first.keptAside, second.keptAside);
  EXPECT_EQ(ReadFile(first.keptAside), "first damaged file");
  EXPECT_EQ(ReadFile(second.keptAside), "second damaged file");
}

TEST_F(OddSavePath, AFolderThatCannotBeMadeMeansRunningInMemory) {
  // A plain file in the middle of the path stops the folder from being made for every user, root
  // included, which missing permissions would not.
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  const fs::path path = dir_.Path() / "blocker" / "isles" / "save.db";
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path);
  EXPECT_EQ(opened.status, PrefsOpenStatus::InMemoryFallback);
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_NE(log_.Lines().back().message.find(path.string()), std::string::npos);
  EXPECT_NE(log_.Lines().back().message.find("in memory"), std::string::npos);
  ExpectWorkingInMemory(*opened.store);
  EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where a folder should be");
}

TEST_F(OddSavePath, AFolderAtTheSavePathIsLeftAloneAndTheGameRunsInMemory) {
  // This makes save.db itself a folder. The file inside shows afterwards that the folder was
  // neither emptied nor replaced.
  fs::create_directories(path_);
  WriteFile(path_ / "inside.txt", "keep me");

  auto opened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(opened.status, PrefsOpenStatus::InMemoryFallback);
  EXPECT_TRUE(opened.keptAside.empty());
  ExpectWorkingInMemory(*opened.store);
  EXPECT_EQ(ReadFile(path_ / "inside.txt"), "keep me");
  EXPECT_TRUE(dir_.FilesStartingWith("save.db.damaged").empty());
}

TEST_F(OddSavePath, AStoreLockedByAnotherProgramIsLeftAloneAndReadLater) {
  {
    // The block closes the store, so the value is in the database file when its bytes are read
    // below.
    auto store = SqlitePrefsStore::Open(path_).store;
    store->SetInt("money", 77);
  }
  const std::string before = ReadFile(path_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode
  // set first is what shuts out readers as well.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  log_.Clear();

  auto locked = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(locked.status, PrefsOpenStatus::InMemoryFallback);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(dir_.FilesStartingWith("save.db.damaged").empty()) << "a good file was moved aside";
  ExpectWorkingInMemory(*locked.store);
  locked.store.reset();

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Compared only after the other program has let go, so this covers the whole time the store ran
  // in memory beside the file.
  EXPECT_EQ(ReadFile(path_), before);
  auto later = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(later.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(later.store->GetInt("money"), 77);
}

TEST_F(OddSavePath, WritesThatFailStayInMemoryAndAreSavedOnceTheFileIsFreeAgain) {
  auto store = SqlitePrefsStore::Open(path_, prefs_test::SyncEvery(3.0f)).store;
  store->SetInt("money", 1);
  store->EndFrame();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock but lets others read, so the store's commits fail while
  // the store itself stays open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  log_.Clear();
  // Two frames fail in a row, with different keys. Both values must be kept for the later attempt,
  // not just those of the latest frame.
  store->SetInt("money", 2);
  store->EndFrame();
  store->SetInt("island", 3);
  store->EndFrame();
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1) << "the failure is reported once, not every frame";
  EXPECT_EQ(store->GetInt("money"), 2);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No frame ends after the lock is gone, so the tick itself has to write what is pending. Its 3
  // seconds are exactly the sync period chosen above.
  store->Tick(3.0f);
  auto reader = SqlitePrefsStore::Open(path_).store;
  EXPECT_EQ(reader->GetInt("money"), 2);
  EXPECT_EQ(reader->GetInt("island"), 3);
}

TEST_F(OddSavePath, RowsThatAreNotOurValuesAreSkippedWithAWarningAndTheRestLoads) {
  {
    auto store = SqlitePrefsStore::Open(path_).store;
    store->SetInt("money", 30);
  }
  // The first row has a kind the store does not know. The second is marked as an int (kind 0), but
  // 99999999999 is above the int maximum of 2147483647.
  RunSql(path_,
         "INSERT INTO prefs (key, kind, value) VALUES ('odd', 9, 1);"
         "INSERT INTO prefs (key, kind, value) VALUES ('huge', 0, 99999999999);");
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(opened.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(opened.store->GetInt("money"), 30);
  EXPECT_FALSE(opened.store->HasKey("odd"));
  EXPECT_FALSE(opened.store->HasKey("huge"));
  // Both rows are counted in one message; a warning for each row would not contain this text.
  EXPECT_EQ(log_.Count("skipped 2"), 1);
}

// A save whose companion files cannot be opened (here: SQLite's index file is a link to itself, which no one,
// root included, can open) is not damaged: its values are read, the game says nothing will be saved, and the
// file stays where it is.
TEST_F(OddSavePath, ACompanionThatCannotBeOpenedLeavesAGoodSaveReadOnlyNotDamaged) {
  {
    auto store = SqlitePrefsStore::Open(path_).store;
    store->SetInt("money", 77);
    store->SetString("PlayerPosition", "{\"x\":1}");
  }
  const std::string before = ReadFile(path_);
  // The link's target is its own name in the same folder, so following it never ends in a file.
  fs::create_symlink("save.db-shm", path_.string() + "-shm");
  log_.Clear();

  auto opened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(opened.status, PrefsOpenStatus::ReadOnly);
  EXPECT_EQ(opened.store->GetInt("money"), 77);
  EXPECT_EQ(opened.store->GetString("PlayerPosition"), "{\"x\":1}");
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_NE(log_.Lines().back().message.find("nothing will be saved"), std::string::npos);
  EXPECT_TRUE(dir_.FilesStartingWith("save.db.damaged").empty()) << "a good file was moved aside";
  // The loaded values can be changed for this run, even though the status is ReadOnly. The
  // comparison after closing shows that none of it reached the file.
  ExpectWorkingInMemory(*opened.store);
  opened.store.reset();
  EXPECT_EQ(ReadFile(path_), before);

  // A command that only reads gets the same values, so the broken companion is no obstacle to it
  // either.
  auto reading = SqlitePrefsStore::Open(path_, prefs_test::ReadOnly());
  EXPECT_EQ(reading.status, PrefsOpenStatus::ReadOnly);
  EXPECT_EQ(reading.store->GetInt("money"), 77);
}

TEST_F(OddSavePath, ACommandThatOnlyReadsSeesWhatARunningGameCommitted) {
  auto game = SqlitePrefsStore::Open(path_).store;
  game->SetInt("money", 5);
  game->EndFrame();  // in the log, not yet in the database file

  auto reading = SqlitePrefsStore::Open(path_, prefs_test::ReadOnly());
  EXPECT_EQ(reading.status, PrefsOpenStatus::ReadOnly);
  // The value is still in the log at this point, so the reader has to take the log into account
  // and not just the database file.
  EXPECT_EQ(reading.store->GetInt("money"), 5);
  reading.store.reset();

  game->SetInt("money", 6);
  game->EndFrame();
  // EndFrame reports no error to its caller. No unsaved changes after it means the commit went
  // through.
  EXPECT_FALSE(game->HasUnsavedChanges()) << "the reader kept the game from writing";
}

TEST_F(OddSavePath, ACommandThatOnlyReadsAClosedSaveLeavesNoFileBehind) {
  {
    auto store = SqlitePrefsStore::Open(path_).store;
    store->SetInt("money", 9);
  }
  std::vector<std::string> before = dir_.FilesStartingWith("save.db");
  // A folder is listed in no particular order, so both lists are sorted before they are compared.
  std::sort(before.begin(), before.end());
  auto reading = SqlitePrefsStore::Open(path_, prefs_test::ReadOnly());
  EXPECT_EQ(reading.status, PrefsOpenStatus::ReadOnly);
  EXPECT_EQ(reading.store->GetInt("money"), 9);
  reading.store.reset();
  std::vector<std::string> after = dir_.FilesStartingWith("save.db");
  std::sort(after.begin(), after.end());
  // Reading can make SQLite create a log and an index beside the database. Any such file left
  // behind would show as an extra name here.
  EXPECT_EQ(after, before);
}

}  // namespace
