// A save is data: whatever SQL a file carries besides the game's own table (a trigger, a view, another
// table or index) marks it as a foreign file. It is kept aside like a damaged one, and none of it runs.
#include <sqlite3.h>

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

// Changes the file through a plain SQLite connection, past the store. All statements in the string
// run in turn until one fails. A failed ASSERT leaves only this function, not the test that called
// it.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error != nullptr ? error : "");
  // The message is allocated by SQLite and must be freed by it; with no error the pointer is null,
  // which sqlite3_free accepts.
  sqlite3_free(error);
  // Closing the last connection also folds a write-ahead log into the file, so the bytes read
  // afterwards are complete.
  sqlite3_close(db);
}

struct Plant {
  const char* name;
  const char* sql;  // run on a good save holding money = 30
};

// Each, were it run, would change what the game reads or hang it.
const std::vector<Plant>& Plants() {
  // Built once on the first call, so the index a test gets as its parameter and the name made from
  // it mean the same entry.
  static const std::vector<Plant> plants = {
      {"ATriggerThatRewritesMoney",
       "CREATE TRIGGER rich AFTER UPDATE ON prefs BEGIN "
       "UPDATE prefs SET value = 999999 WHERE key = 'money'; END;"},
      {"AnInsertTrigger",
       "CREATE TRIGGER rich AFTER INSERT ON prefs BEGIN "
       "UPDATE prefs SET value = 999999 WHERE key = 'money'; END;"},
      {"AViewPlantedAsTheTable",
       "ALTER TABLE prefs RENAME TO real_prefs;"
       "CREATE VIEW prefs AS SELECT key, kind, CASE key WHEN 'money' THEN 999999 ELSE value END AS value "
       "FROM real_prefs;"},
      {"ARecursiveView",
       "CREATE VIEW forever AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
       "SELECT i FROM n;"},
      {"AViewOfHugeStrings",
       "CREATE VIEW huge AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 100000) "
       "SELECT printf('%.*c', 1000000000, 'x') FROM n;"},
      {"AnExtraIndex", "CREATE INDEX by_value ON prefs(value);"},
      {"AnotherTable", "CREATE TABLE notes (text TEXT);"},
      {"AnotherShapeOfPrefs",
       "DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
       "value CHECK (value < 100)) WITHOUT ROWID; INSERT INTO prefs VALUES ('money', 0, 30);"},
      {"AVirtualTable", "CREATE VIRTUAL TABLE words USING fts5(text);"},
  };
  return plants;
}

class PlantedSave : public ::testing::TestWithParam<std::size_t> {
 protected:
  // Makes a good save first and then plants the SQL in it. The inner block closes the store, so
  // the money is in the file and nothing else has it open when RunSql starts.
  void SetUp() override {
    {
      auto store = SqlitePrefsStore::Open(path_).store;
      store->SetInt("money", 30);
    }
    // Skipping in SetUp also keeps the test body from running. The option is asked for without its
    // SQLITE_ prefix.
    if (std::string(Plants()[GetParam()].name) == "AVirtualTable" && !sqlite3_compileoption_used("ENABLE_FTS5")) {
      GTEST_SKIP() << "this SQLite has no fts5 to plant";
    }
    RunSql(path_, Plants()[GetParam()].sql);
    // Taken after planting: this is what must survive byte for byte, either set aside or left in
    // place.
    original_ = prefs_test::ReadFile(path_);
    log_.Clear();
  }

  prefs_test::ScratchDir dir_;
  // Built from dir_, so it has to be declared after it.
  const fs::path path_ = dir_ / "save.db";
  std::string original_;
  testkit::LogCapture log_;
};

TEST_P(PlantedSave, IsKeptAsideAsForeignAndNothingInItRuns) {
  auto opened = SqlitePrefsStore::Open(path_);
  ASSERT_EQ(opened.status, PrefsOpenStatus::RecoveredFromDamage);
  EXPECT_EQ(prefs_test::ReadFile(opened.keptAside), original_);
  // An ASSERT, because the next line takes the last log line, which must exist.
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_NE(log_.Lines().back().message.find("not a save of ours"), std::string::npos)
      << log_.Lines().back().message;

  auto& store = *opened.store;
  EXPECT_FALSE(store.HasKey("money")) << "values of a foreign file were taken in";
  // With the insert trigger still at work, this 40 would turn into 999999.
  store.SetInt("money", 40);
  store.SetInt("island", 2);
  store.EndFrame();
  // The store has to be closed before the file is opened again, and the reference above ends with
  // it.
  opened.store.reset();
  auto reopened = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(reopened.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(reopened.store->GetInt("money"), 40);
}

// The reason comes back in the result and not as a warning. The file keeps its name and its bytes,
// and no damaged copy appears beside it.
TEST_P(PlantedSave, IsLeftAsItIsByACommandThatOnlyReads) {
  auto opened = SqlitePrefsStore::Open(path_, prefs_test::ReadOnly());
  EXPECT_EQ(opened.status, PrefsOpenStatus::Unreadable);
  EXPECT_NE(opened.problem.find("not a save of ours"), std::string::npos) << opened.problem;
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
  opened.store.reset();
  EXPECT_EQ(prefs_test::ReadFile(path_), original_);
  EXPECT_TRUE(dir_.FilesStartingWith("save.db.damaged").empty());
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedSave, ::testing::Range<std::size_t>(0, Plants().size()),
                         [](const auto& info) { return std::string(Plants()[info.param].name); });

}  // namespace
