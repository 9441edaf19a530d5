/*
 * Runs the export, import and dump commands on a save in a scratch folder and judges them by exit
 * code, message text and what lies on disk afterwards. A test writes typed values through
 * SqlitePrefsStore, lets a command work on the file, then reopens the store or reads the output to
 * compare. Exit code 0 is success, 1 stands for a save or target that cannot be used, and 2 for an
 * input document that was rejected. Stores are opened in a scope that ends before the next
 * command, so the test itself has no store open while a file is replaced.
 */
#include "app/runner/SaveTransfer.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/SaveLock.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/kit/LogCapture.h"

namespace isles {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and no
// save. Nothing carries over from the test before.
class SaveTransferTest : public ::testing::Test {
 protected:
  // Names the path without creating the file; several tests depend on the save being absent until
  // Fill() or a store makes it.
  fs::path Save() const { return scratch_ / "save.db"; }
  // Writes six values chosen to be easy to mix up: a float without a fraction, a string of digits,
  // a string that is itself JSON. The export test expects "exported 6 values", so adding a value
  // here means changing that count too.
  void Fill() {
    auto opened = engine::SqlitePrefsStore::Open(Save());
    opened.store->SetInt("money", 1250);
    opened.store->SetInt("negative", -3);
    opened.store->SetFloat("volume", 0.75f);
    opened.store->SetFloat("whole", 2.0f);
    opened.store->SetString("PlayerPosition", R"({"x":1.5,"y":0,"z":-2})");
    opened.store->SetString("looks_like_int", "42");
  }
  // Collects files whose name begins with the backup prefix; rfind with position 0 can match at
  // the start only. Directory order is unspecified, so callers check the size before they use an
  // element.
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(scratch_.Path()))
      if (entry.path().filename().string().rfind("save.db.backup-", 0) == 0) found.push_back(entry.path());
    return found;
  }

  runner_test::ScratchFolder scratch_;
  testkit::LogCapture log_;
};

TEST_F(SaveTransferTest, ExportThenImportGivesBackEveryValueWithItsType) {
  Fill();
  const SaveCommandResult exported = ExportSave(Save(), scratch_ / "export.json");
  ASSERT_EQ(exported.exitCode, 0) << exported.message;
  EXPECT_EQ(exported.message.rfind("exported 6 values", 0), 0u) << exported.message;

  {
    // Emptying the store shows that the values checked below come from the import. The added
    // "stray" key shows that an import replaces the whole content instead of merging into it.
    auto opened = engine::SqlitePrefsStore::Open(Save());
    opened.store->DeleteAll();
    opened.store->SetInt("stray", 1);
  }
  const SaveCommandResult imported = ImportSave(Save(), scratch_ / "export.json");
  ASSERT_EQ(imported.exitCode, 0) << imported.message;

  auto opened = engine::SqlitePrefsStore::Open(Save());
  engine::SqlitePrefsStore& store = *opened.store;
  EXPECT_EQ(store.GetInt("money", 0), 1250);
  EXPECT_EQ(store.GetInt("negative", 0), -3);
  // Exact comparison works here because 0.75 and 2.0 have exact binary forms.
  EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.75f);
  EXPECT_EQ(store.GetFloat("whole", 0.0f), 2.0f);
  EXPECT_EQ(store.GetInt("whole", -1), -1);  // still a float, not an int
  EXPECT_EQ(store.GetString("PlayerPosition"), R"({"x":1.5,"y":0,"z":-2})");
  EXPECT_EQ(store.GetString("looks_like_int"), "42");
  // The fallback -1 comes back because the stored type is string; the digits are not converted on
  // reading.
  EXPECT_EQ(store.GetInt("looks_like_int", -1), -1);
  EXPECT_FALSE(store.HasKey("stray"));
}

TEST_F(SaveTransferTest, ImportKeepsTheOldSaveAsABackup) {
  {
    auto opened = engine::SqlitePrefsStore::Open(Save());
    opened.store->SetInt("money", 7);
  }
  runner_test::WriteFile(scratch_ / "in.json", R"({"isles_save": 1, "prefs": {"money": 900}})");
  const SaveCommandResult imported = ImportSave(Save(), scratch_ / "in.json");
  ASSERT_EQ(imported.exitCode, 0) << imported.message;
  const std::vector<fs::path> backups = Backups();
  // An ASSERT, because backups[0] is used right after and must exist.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(imported.message.find(backups[0].string()), std::string::npos) << imported.message;
  // The backup has to open as a store of its own and hold the old 7, not the imported 900.
  auto old = engine::SqlitePrefsStore::Open(backups[0]);
  EXPECT_EQ(old.status, engine::PrefsOpenStatus::Opened);
  EXPECT_EQ(old.store->GetInt("money", 0), 7);
}

TEST_F(SaveTransferTest, AFileThatIsNotASaveReplacesNothing) {
  {
    auto opened = engine::SqlitePrefsStore::Open(Save());
    opened.store->SetInt("money", 7);
  }
  struct Case {
    const char* text;
    const char* errorPart;
  };
  // The case with "bad" puts a valid money value of 5 before the faulty entry. An import that
  // applied entries as it went would leave 5 behind, and the check for 7 after the loop would
  // catch it. The two large numbers lie outside the 32-bit range, which ends at 2147483647 and
  // -2147483648.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"isles_save\": 1, \"prefs\": {\"money\": 9", "not JSON"},
      {"[1, 2]", "not a save written by --export-save"},
      {R"({"money": 5})", "not a save written by --export-save"},
      {R"({"isles_save": 2, "prefs": {}})", "a save of format 2"},
      {R"({"isles_save": 1, "prefs": []})", "\"prefs\" is not an object"},
      {R"({"isles_save": 1, "prefs": {"money": 5, "bad": [1]}})", "\"bad\" holds array"},
      {R"({"isles_save": 1, "prefs": {"huge": 3000000000}})", "does not fit a stored int"},
      {R"({"isles_save": 1, "prefs": {"tiny": -3000000000}})", "does not fit a stored int"},
      {R"({"isles_save": 1, "prefs": {"yes": true}})", "\"yes\" holds boolean"},
  };
  // All cases run against the same save, so the checks after the loop cover every one of them at
  // once: no backup made, money still 7.
  for (const Case& c : cases) {
    runner_test::WriteFile(scratch_ / "in.json", c.text);
    const SaveCommandResult result = ImportSave(Save(), scratch_ / "in.json");
    EXPECT_EQ(result.exitCode, 2) << c.text;
    EXPECT_NE(result.message.find(c.errorPart), std::string::npos) << c.text << " -> " << result.message;
    EXPECT_NE(result.message.find("the save was not touched"), std::string::npos) << result.message;
  }
  EXPECT_TRUE(Backups().empty());
  auto opened = engine::SqlitePrefsStore::Open(Save());
  EXPECT_EQ(opened.store->GetInt("money", 0), 7);
}

TEST_F(SaveTransferTest, DumpPrintsTheSortedDocumentAndMakesNoSaveWhereThereIsNone) {
  runner_test::CapturedLines out;
  // A missing save dumps as an empty document with exit code 0, whereas ExportSave answers 1 for
  // the same situation.
  ASSERT_EQ(DumpPrefs(Save(), out.File()).exitCode, 0);
  EXPECT_FALSE(fs::exists(Save()));
  std::string text;
  // The document may span several lines, and CapturedLines::Json() parses each line by itself, so
  // the lines are joined first.
  for (const std::string& line : out.Lines()) text += line + "\n";
  EXPECT_EQ(json::parse(text), json::parse(R"({"isles_save": 1, "prefs": {}})"));

  Fill();
  runner_test::CapturedLines filled;
  ASSERT_EQ(DumpPrefs(Save(), filled.File()).exitCode, 0);
  text.clear();
  for (const std::string& line : filled.Lines()) text += line + "\n";
  const json dumped = json::parse(text);
  EXPECT_EQ(dumped["prefs"]["money"], 1250);
  EXPECT_TRUE(dumped["prefs"]["whole"].is_number_float());
  std::vector<std::string> keys;
  for (const auto& [key, value] : dumped["prefs"].items()) keys.push_back(key);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Checked on the raw text, because the ".0" is what keeps the value a float when the document is
  // read again; a bare 2 would come back as an int.
  EXPECT_NE(text.find("\"whole\": 2.0"), std::string::npos) << text;
}

TEST_F(SaveTransferTest, ExportNeedsASaveAndLeavesNoHalfWrittenFile) {
  EXPECT_EQ(ExportSave(Save(), scratch_ / "out.json").exitCode, 1);
  EXPECT_FALSE(fs::exists(scratch_ / "out.json"));
  Fill();
  // The target's parent folder does not exist. The export fails and does not create it.
  EXPECT_EQ(ExportSave(Save(), scratch_ / "missing-folder" / "out.json").exitCode, 1);
  EXPECT_FALSE(fs::exists(scratch_ / "missing-folder"));
}

TEST_F(SaveTransferTest, ANonFiniteFloatIsExportedAsNullRatherThanBreakingTheFile) {
  {
    auto opened = engine::SqlitePrefsStore::Open(Save());
    opened.store->SetFloat("speed", INFINITY);
  }
  ASSERT_EQ(ExportSave(Save(), scratch_ / "out.json").exitCode, 0);
  // JSON has no infinity, so null takes its place. The import below must accept that null; what
  // becomes of the key is not checked.
  EXPECT_TRUE(json::parse(runner_test::ReadFile(scratch_ / "out.json"))["prefs"]["speed"].is_null());
  EXPECT_EQ(ImportSave(Save(), scratch_ / "out.json").exitCode, 0);
}

// While a game holds the save, an import is refused; reading it (dump, export) still works, and an export
// may not land on a save in play either.
TEST_F(SaveTransferTest, ASaveInPlayIsReadButNeitherImportedIntoNorExportedOnto) {
  Fill();
  const fs::path exported = scratch_ / "exported.json";
  // Exported before the lock is taken, so the import below gets a valid document and can be
  // refused for the lock alone.
  ASSERT_EQ(ExportSave(Save(), exported).exitCode, 0);
  // The lock lives as long as this variable, to the end of the test, so all later commands run
  // against a held save.
  engine::SaveLock::Attempt game = engine::SaveLock::Acquire(Save());
  ASSERT_TRUE(game.lock);
  const std::string before = runner_test::ReadFile(Save());

  const SaveCommandResult imported = ImportSave(Save(), exported);
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_NE(imported.message.find("in use by another game"), std::string::npos) << imported.message;
  EXPECT_TRUE(Backups().empty());

  const fs::path other = scratch_ / "other.db";
  // Locks a path where no save exists yet. The export must respect that as well, and neither the
  // lock nor the refused export may create the file.
  engine::SaveLock::Attempt otherGame = engine::SaveLock::Acquire(other);
  const SaveCommandResult over = ExportSave(Save(), other);
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_FALSE(fs::exists(other));

  std::FILE* out = std::tmpfile();
  EXPECT_EQ(DumpPrefs(Save(), out).exitCode, 0);
  std::fclose(out);
  EXPECT_EQ(ExportSave(Save(), scratch_ / "again.json").exitCode, 0);
  // Byte equality also means that an export holds nothing that changes from run to run, such as a
  // time.
  EXPECT_EQ(runner_test::ReadFile(scratch_ / "again.json"), runner_test::ReadFile(exported));
  EXPECT_EQ(runner_test::ReadFile(Save()), before);
}

TEST_F(SaveTransferTest, ImportWritesAFileOfTheGamesOwnSchemaOnly) {
  Fill();
  const fs::path exported = scratch_ / "exported.json";
  ASSERT_EQ(ExportSave(Save(), exported).exitCode, 0);
  ASSERT_EQ(ImportSave(Save(), exported).exitCode, 0);

  sqlite3* db = nullptr;
  // Opened read-only through SQLite itself, so that looking at the file cannot create or alter
  // anything in it.
  ASSERT_EQ(sqlite3_open_v2(Save().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  // Each row reads like "table prefs", so an additional table, index, view or trigger would
  // lengthen the list and fail the comparison.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type || ' ' || name FROM sqlite_schema", -1, &rows, nullptr), SQLITE_OK);
  std::vector<std::string> schema;
  while (sqlite3_step(rows) == SQLITE_ROW)
    schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
  // The statement goes first, since sqlite3_close refuses a connection that still has unfinalized
  // statements.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(schema, std::vector<std::string>{"table prefs"});
  EXPECT_FALSE(fs::exists(Save().string() + ".importing"));
  auto reopened = engine::SqlitePrefsStore::Open(Save());
  EXPECT_EQ(reopened.status, engine::PrefsOpenStatus::Opened);
  EXPECT_EQ(reopened.store->GetInt("money"), 1250);
}

TEST_F(SaveTransferTest, ReadingADamagedSaveFailsAndLeavesItWhereItIs) {
  // Two 4096-byte stretches of one repeated byte, without the header an SQLite file begins with.
  // The same content is compared again below to show that it was left alone.
  runner_test::WriteFile(Save(), std::string(8192, '\x5a'));
  std::FILE* out = std::tmpfile();
  const SaveCommandResult dumped = DumpPrefs(Save(), out);
  std::fclose(out);
  EXPECT_EQ(dumped.exitCode, 1);
  EXPECT_NE(dumped.message.find("nothing was changed"), std::string::npos) << dumped.message;
  EXPECT_EQ(ExportSave(Save(), scratch_ / "out.json").exitCode, 1);
  EXPECT_EQ(runner_test::ReadFile(Save()), std::string(8192, '\x5a'));
  // A read may fail, but it must not move the damaged file aside under another name.
  for (const auto& entry : fs::directory_iterator(scratch_.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace isles
