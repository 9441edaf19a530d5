#include "engine/prefs/SqliteConnection.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
namespace {

// The size the file's own header gives the database, when the header vouches for it; a file shorter than
// that was cut short (its last pages read back as zeros, which the integrity check does not see).
std::optional<std::uintmax_t> SizeInHeader(const char* path) {
  if (path == nullptr) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  unsigned char header[100] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  const auto bigEndian = [&](int at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | header[at + i];
    return value;
  };
  const std::uint32_t pageSize = bigEndian(16, 2) == 1 ? 65536u : bigEndian(16, 2);
  if (bigEndian(92, 4) != bigEndian(24, 4) || pageSize < 512) return std::nullopt;
  return static_cast<std::uintmax_t>(bigEndian(28, 4)) * pageSize;
}

// "ISLE": tells our save files from other SQLite databases.
constexpr int kApplicationId = 0x49534C45;
// How long a call waits for another program's lock before it gives SQLITE_BUSY. Writes run at the
// end of a frame, so a longer wait would be a longer stall.
constexpr int kBusyTimeoutMs = 100;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The table exactly as every save file since the first holds it: the schema check compares the text SQLite
// keeps in sqlite_schema with this, so it must never change (old saves would look foreign).
#define ISLES_PREFS_TABLE                                                        \
  "CREATE TABLE prefs ("                                                         \
  "  key TEXT PRIMARY KEY NOT NULL,"                                             \
  "  kind INTEGER NOT NULL," /* 0 int, 1 float, 2 string */                      \
  "  value"                  /* no declared type: no conversion on the way in */ \
  ") WITHOUT ROWID"          /* one b-tree ordered by key: a write is one seek, not one per index */
constexpr const char* kTableSql = ISLES_PREFS_TABLE;
constexpr const char* kSchema = "BEGIN IMMEDIATE;" ISLES_PREFS_TABLE
                                ";"
                                "PRAGMA application_id = 1230195781;"
                                "PRAGMA user_version = 1;"
                                "COMMIT;";
#undef ISLES_PREFS_TABLE
// The SQL text has to spell the id out in decimal, and this keeps the two spellings equal. Verify
// would otherwise reject the files made here.
static_assert(kApplicationId == 1230195781);

SqliteProblem Classify(int code) {
  switch (code & 0xff) {
    // Only SQLite's own verdict on the bytes: a file it cannot open (permissions, a companion it cannot
    // make) may be perfectly good.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return SqliteProblem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SqliteProblem::Busy;
    default: return SqliteProblem::Unavailable;
  }
}

// quick_check reports in lines under a heading; the log wants one line.
std::string OneLine(std::string_view report) {
  // The line break after the heading is dropped because the line is still empty then. "*** in
  // database main ***", "Page 3: x" and "Page 4: y" on three lines become "Page 3: x; Page 4: y".
  constexpr std::string_view kHeading = "*** in database main ***";
  if (report.substr(0, kHeading.size()) == kHeading) report.remove_prefix(kHeading.size());
  std::string line;
  for (char c : report) {
    if (c != '\n') {
      line += c;
    } else if (!line.empty()) {
      line += "; ";
    }
  }
  return line;
}

void Finalize(sqlite3_stmt*& statement) {
  sqlite3_finalize(statement);
  statement = nullptr;
}

// "file:" URI of a path, for the immutable open: every byte that a URI gives a meaning is escaped.
std::string FileUri(const std::filesystem::path& path) {
  const std::string absolute = std::filesystem::absolute(path).string();
  std::string uri = "file:";
  for (unsigned char c : absolute) {
    if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& path, SqliteAccess access,
                                                         const std::string& vfs, SqliteOutcome* outcome) {
  sqlite3* db = nullptr;
  // NOMUTEX: the engine is single-threaded, so SQLite's per-call locking is pure cost.
  int flags = SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
  std::string name = path.string();
  switch (access) {
    case SqliteAccess::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case SqliteAccess::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case SqliteAccess::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case SqliteAccess::Immutable:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = FileUri(path);
      break;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) {
    *outcome = {Classify(rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // What a file may make SQLite do: nothing beyond holding rows. Defensive mode refuses writes to the schema
  // and other ways to damage the file on purpose; the schema's functions, triggers and views never run.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  *outcome = {};
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() {
  // Statements go before the handle, since sqlite3_close_v2 keeps a connection alive while
  // statements remain. Those never prepared are null, which finalizing accepts.
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &update_, &insert_, &erase_, &eraseAll_}) {
    Finalize(*statement);
  }
  sqlite3_close_v2(db_);
}

SqliteOutcome SqliteConnection::Fail(int code) const { return {Classify(code), sqlite3_errmsg(db_)}; }

SqliteOutcome SqliteConnection::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  // Take the message before rolling back, because ROLLBACK replaces it. When a statement inside
  // kSchema fails, its BEGIN is still open, and autocommit reads 0 until the rollback.
  SqliteOutcome failure = Fail(rc);
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

SqliteOutcome SqliteConnection::CheckSchema() {
  sqlite3_stmt* schema = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  auto text = [&](int column) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(schema, column));
    return std::string(value != nullptr ? value : "");
  };
  std::string foreign;
  bool table = false;
  while (foreign.empty() && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
    const std::string type = text(0), name = text(1), sql = text(2);
    if (type == "table" && name == "prefs" && sql == kTableSql) {
      table = true;
    } else if (type == "table" && name == "prefs") {
      foreign = "a prefs table of another shape";
    } else {
      foreign = "a " + type + " '" + name + "' that a save of ours never has";
    }
  }
  sqlite3_finalize(schema);
  if (!foreign.empty()) return {SqliteProblem::Damaged, "not a save of ours: it holds " + foreign};
  if (rc != SQLITE_DONE) return Fail(rc);
  if (!table) return {SqliteProblem::Damaged, "not a save of ours: it has no prefs table"};
  return {};
}

SqliteOutcome SqliteConnection::Verify() {
  if (SqliteOutcome schema = CheckSchema(); !schema) return schema;
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  std::string firstProblem;
  bool clean = false;
  int rows = 0;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string_view line = text != nullptr ? text : "";
    if (rows++ == 0) {
      clean = line == "ok";
      firstProblem = OneLine(line);
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return Fail(rc);
  if (!clean || rows != 1) return {SqliteProblem::Damaged, "integrity check failed: " + firstProblem};
  if (const char* path = sqlite3_db_filename(db_, "main"); path != nullptr && *path != '\0') {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::optional<std::uintmax_t> expected = SizeInHeader(path);
    if (!ec && expected && size < *expected)
      return {SqliteProblem::Damaged,
              "the file is cut short (" + std::to_string(size) + " of " + std::to_string(*expected) + " bytes)"};
  }

  sqlite3_stmt* probe = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &probe, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  rc = sqlite3_step(probe);
  const int applicationId = rc == SQLITE_ROW ? sqlite3_column_int(probe, 0) : 0;
  sqlite3_finalize(probe);
  if (rc != SQLITE_ROW) return Fail(rc);
  if (applicationId != kApplicationId) return {SqliteProblem::Damaged, "an SQLite database of another program"};
  return {};
}

SqliteOutcome SqliteConnection::Configure() {
  sqlite3_stmt* mode = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  rc = sqlite3_step(mode);
  const auto* text = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : nullptr;
  const bool wal = text != nullptr && std::string_view(text) == "wal";
  sqlite3_finalize(mode);
  if (rc != SQLITE_ROW) return Fail(rc);
  // In WAL mode NORMAL commits without fsync, yet a commit is whole or absent after a crash or a power cut;
  // the fsync happens at checkpoints, which Sync() runs. Where WAL is not available (some network file
  // systems), only FULL keeps a power cut from damaging a rollback-journal database.
  SqliteOutcome outcome = Exec(wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
  if (!outcome) return outcome;
  // Once a large value has passed through, keep the log from staying large.
  return Exec("PRAGMA journal_size_limit = 1048576");
}

SqliteOutcome SqliteConnection::CreateSchema() { return Exec(kSchema); }

bool SqliteConnection::IsReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqliteConnection::KeepLogOnClose(bool keep) {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

SqliteOutcome SqliteConnection::LoadInto(PrefsTable& table, int* skippedRows) {
  *skippedRows = 0;
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const int kind = sqlite3_column_int(rows, 1);
    const int type = sqlite3_column_type(rows, 2);
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
    if (kind == kInt && type == SQLITE_INTEGER) {
      const std::int64_t value = sqlite3_column_int64(rows, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        table.Load(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (kind == kFloat && type == SQLITE_FLOAT) {
      table.Load(std::move(key), static_cast<float>(sqlite3_column_double(rows, 2)));
      continue;
    } else if (kind == kFloat && type == SQLITE_NULL) {
      table.Load(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (kind == kString && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
      const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(rows, 2));
      table.Load(std::move(key), std::string(text != nullptr ? text : "", bytes));
      continue;
    }
    ++*skippedRows;
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) return Fail(rc);
  return {};
}

SqliteOutcome SqliteConnection::Prepare() {
  struct Text {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Text statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&update_, "UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1"},
      {&insert_, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const Text& text : statements) {
    // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
    const int rc = sqlite3_prepare_v3(db_, text.sql, -1, SQLITE_PREPARE_PERSISTENT, text.statement, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
  }
  return {};
}

// Key and value must stay alive and unchanged until Step has run. An empty string still has a
// non-null data pointer, so it is stored as empty text and not as NULL.
void SqliteConnection::Bind(sqlite3_stmt* statement, const std::string& key, const PrefsValue* value) {
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (value == nullptr) return;
  if (const int* i = std::get_if<int>(value)) {
    sqlite3_bind_int(statement, 2, kInt);
    sqlite3_bind_int(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(value)) {
    sqlite3_bind_int(statement, 2, kFloat);
    // Each float fits a double exactly, so the cast back in LoadInto returns the same number.
    sqlite3_bind_double(statement, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(*value);
    sqlite3_bind_int(statement, 2, kString);
    sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}

bool SqliteConnection::Step(sqlite3_stmt* statement, SqliteOutcome* outcome) {
  const int rc = sqlite3_step(statement);
  // Reset straight away: the bound keys and values are the caller's memory, bound without a copy.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  *outcome = Fail(rc);
  return false;
}

SqliteOutcome SqliteConnection::Write(const PrefsTable& table) {
  SqliteOutcome outcome;
  if (update_ == nullptr) {
    outcome = Prepare();
    if (!outcome) return outcome;
  }
  // IMMEDIATE takes the write lock at once, so another writer shows up here, before any row has
  // been touched.
  if (!Step(begin_, &outcome)) return outcome;
  // The wipe has to come before the changes, or it would delete the rows they write.
  bool ok = !table.WasCleared() || Step(eraseAll_, &outcome);
  table.ForEachChange([&](const std::string& key, const PrefsValue* value) {
    // The visit goes on after a failure, so the remaining changes are passed over here.
    if (!ok) return;
    if (value == nullptr) {
      Bind(erase_, key, nullptr);
      ok = Step(erase_, &outcome);
      return;
    }
    // Most writes change a key the file already has: one index seek for an UPDATE, where an upsert takes two.
    Bind(update_, key, value);
    ok = Step(update_, &outcome);
    // No row matched, so the key is new to the file. Saving "coins" for the first time changes 0
    // rows and inserts; the next save changes 1 and stops there.
    if (ok && sqlite3_changes(db_) == 0) {
      Bind(insert_, key, value);
      ok = Step(insert_, &outcome);
    }
  });
  if (ok && Step(commit_, &outcome)) return outcome;
  // SQLite ends the transaction itself on some errors, such as a full disk, while a busy COMMIT
  // leaves it open. The rollback reports into its own outcome so that the first cause is the one
  // returned.
  if (sqlite3_get_autocommit(db_) == 0) {
    SqliteOutcome ignored;
    Step(rollback_, &ignored);
  }
  return outcome;
}

SqliteOutcome SqliteConnection::Checkpoint(bool truncate) {
  const int mode = truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  return {};
}

}  // namespace engine
