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
  Damaged,      // SQLite calls it corrupt or not a database, or it is not a store of ours: keep it aside
  Busy,         // another program holds it: leave it alone
  Unavailable,  // cannot be opened, read or written right now (permissions, read-only, disk full): leave it
};

// How a connection reaches the file.
enum class SqliteAccess {
  Create,     // read-write; made when missing
  ReadWrite,  // read-write; SQLite opens a file it may not write read-only (IsReadOnly() then says so)
  ReadOnly,   // never writes the database (SQLite may still make its -wal and -shm companions)
  Immutable,  // read-only without companions, for a folder nobody can write in: any log is ignored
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

  // Opens the file; `vfs` empty for SQLite's default. The connection starts with checkpoint-on-close off, so
  // that closing a file found damaged leaves its log as it was; KeepLogOnClose(false) once the file is known
  // to be good. A save is data: triggers, views and functions named by the schema never run on it.
  static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& path, SqliteAccess access,
                                                const std::string& vfs, SqliteOutcome* outcome);

  // Before anything else is read: the schema is exactly the prefs table (no trigger, view, index or other
  // table), then quick_check and our application id.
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
  // Copies the log into the database file with fsync. `truncate` also empties the log file, giving its space
  // back (on a full disk the log is what fills it).
  SqliteOutcome Checkpoint(bool truncate = false);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  SqliteOutcome Fail(int code) const;
  SqliteOutcome CheckSchema();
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
