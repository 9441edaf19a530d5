#pragma once
// Private to engine/prefs: the SQLite side of SqlitePrefsStore. Nothing outside this folder includes it, so
// SQLite's types stay here.
//
// The file holds one table, prefs(key, kind, value): kind says which of int, float or string the value is,
// and the value column has no declared type, so SQLite stores each value exactly as bound (a string "42"
// stays a string). A float NaN is stored as NULL, which SQLite does for any NaN.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefsTable.h"

namespace engine {

// What went wrong with a save file, by what the store should do about it.
enum class SqliteProblem {
  None,
  Damaged,      // not a store of ours, or broken: keep it aside and start afresh
  Busy,         // another program holds it: leave it alone
  Unavailable,  // cannot be read or written right now (I/O error, read-only, disk full): leave it alone
};

struct SqliteOutcome {
  SqliteProblem problem = SqliteProblem::None;
  std::string what;  // for the log line, e.g. "database disk image is malformed"

  explicit operator bool() const { return problem == SqliteProblem::None; }
};

class SqliteConnection {
 public:
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Opens (create: or creates) the file. The connection starts with checkpoint-on-close off, so that closing
  // a file found damaged leaves its log as it was; KeepLogOnClose(false) once the file is known to be good.
  static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& path, bool create,
                                                SqliteOutcome* outcome);

  // quick_check and the shape of the prefs table.
  SqliteOutcome Verify();
  // WAL journal and synchronous mode, on every open.
  SqliteOutcome Configure();
  // The table, in a new file.
  SqliteOutcome CreateSchema();
  // Reads every row; rows that are not a value of ours are skipped and counted.
  SqliteOutcome LoadInto(PrefsTable& table, int* skippedRows);
  bool IsReadOnly() const;
  void KeepLogOnClose(bool keep);

  // One transaction with the table's journal; rolled back entirely on failure.
  SqliteOutcome Write(const PrefsTable& table);
  // Copies the log into the database file with fsync.
  SqliteOutcome Checkpoint();

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  SqliteOutcome Fail(int code) const;
  SqliteOutcome Exec(const char* sql);
  // Binds key as ?1 and, unless null, the value's kind and value as ?2 and ?3; nothing is copied.
  static void Bind(sqlite3_stmt* statement, const std::string& key, const PrefsValue* value);
  // Runs one step and resets the statement; false (and *outcome set) on an error.
  bool Step(sqlite3_stmt* statement, SqliteOutcome* outcome);
  SqliteOutcome Prepare();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
