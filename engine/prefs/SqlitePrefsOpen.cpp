// SqlitePrefsStore::Open: finding out what is at the save path and what to do about it. Every way out logs at
// most one warning, and no way out deletes or overwrites a file that might hold the player's progress: only a
// file SQLite itself calls corrupt, or whose schema is not ours, is moved aside.
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SaveLock.h"
#include "engine/prefs/SqliteConnection.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInMemory = "running in memory, nothing will be saved this run";

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

struct MovedAside {
  fs::path path;      // empty when the file itself could not be moved
  std::string error;  // why the file, or one of its companions, could not be moved
};

// Renames the file (when there is one) and its -wal and -shm companions to "<name>.damaged-<time>[-n]", never
// over an existing file. A companion left behind would be taken for the log of the fresh store, so one that
// cannot be moved is removed.
MovedAside MoveAside(const fs::path& path) {
  const fs::path base = WithSuffix(path, ".damaged-" + LocalTimestamp());
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
    target = WithSuffix(base, "-" + std::to_string(n));
  }
  if (fs::exists(path, ec)) {
    fs::rename(path, target, ec);
    if (ec) return {{}, ec.message()};
  }
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(path, companion);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(target, companion), ec);
    if (ec && !fs::remove(from, ec)) return {target, "cannot move or remove " + from.string() + ": " + ec.message()};
  }
  return {target, {}};
}

// A new, empty store at a path where nothing is. On failure whatever was half made is removed again.
std::unique_ptr<SqliteConnection> CreateFresh(const fs::path& path, const std::string& vfs, SqliteOutcome* outcome) {
  auto connection = SqliteConnection::Open(path, SqliteAccess::Create, vfs, outcome);
  if (connection != nullptr) *outcome = connection->Configure();
  if (*outcome) *outcome = connection->CreateSchema();
  // Straight into the database file, so that a power cut soon after cannot leave a file without its table.
  if (*outcome) *outcome = connection->Checkpoint();
  if (*outcome) {
    connection->KeepLogOnClose(false);
    return connection;
  }
  connection.reset();
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(path, suffix), ec);
  return nullptr;
}

// Opens an existing file with `access`, checks it and reads every value into `table`.
std::unique_ptr<SqliteConnection> ReadExisting(const fs::path& path, SqliteAccess access, const std::string& vfs,
                                               PrefsTable& table, int* skipped, SqliteOutcome* outcome) {
  auto connection = SqliteConnection::Open(path, access, vfs, outcome);
  if (connection != nullptr) *outcome = connection->Verify();
  const bool writable =
      *outcome && access != SqliteAccess::ReadOnly && access != SqliteAccess::Immutable && !connection->IsReadOnly();
  if (writable) *outcome = connection->Configure();
  if (*outcome) *outcome = connection->LoadInto(table, skipped);
  if (!*outcome) return nullptr;
  return connection;
}

// Reading without writing: read-only first (which sees the log of a game writing the file), then, where not
// even SQLite's companion files can be made (a read-only medium), the database file alone.
std::unique_ptr<SqliteConnection> ReadOnly(const fs::path& path, const std::string& vfs, PrefsTable& table,
                                           int* skipped, SqliteOutcome* outcome) {
  auto connection = ReadExisting(path, SqliteAccess::ReadOnly, vfs, table, skipped, outcome);
  if (connection != nullptr || outcome->problem != SqliteProblem::Unavailable) return connection;
  table.Clear();
  table.MarkSaved();
  return ReadExisting(path, SqliteAccess::Immutable, vfs, table, skipped, outcome);
}

}  // namespace

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const fs::path& path, SqlitePrefsOptions options) {
  OpenResult result;
  result.store.reset(new SqlitePrefsStore(path, options));
  const std::string name = path.string();
  auto inMemory = [&](const std::string& message) {
    Log::Warning("prefs", "save file " + name + " " + message);
    result.status = PrefsOpenStatus::InMemoryFallback;
    return std::move(result);
  };
  auto create = [&](PrefsOpenStatus status, const std::string& warning) {
    SqliteOutcome outcome;
    result.store->connection_ = CreateFresh(path, options.vfs, &outcome);
    if (result.store->connection_ == nullptr) {
      if (warning.empty()) return inMemory("cannot be created (" + outcome.what + "); " + kInMemory);
      return inMemory(warning + ", but a fresh store cannot be created (" + outcome.what + "); " + kInMemory);
    }
    if (warning.empty()) {
      Log::Info("prefs", "created save file " + name);
    } else {
      Log::Warning("prefs", "save file " + name + " " + warning + " and started a fresh store");
    }
    result.status = status;
    return std::move(result);
  };

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (options.readOnly) return OpenForReading(path, options);
  if (status.type() == fs::file_type::not_found) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
      return inMemory("cannot be created: its folder cannot be made (" + ec.message() + "); " + kInMemory);
    }
    // A log without its database cannot be trusted to rebuild it, and SQLite would replay it into the
    // fresh store: keep it aside, like a damaged file.
    if (fs::exists(WithSuffix(path, "-wal"), ec)) {
      const MovedAside moved = MoveAside(path);
      if (moved.path.empty()) {
        return inMemory("is missing but its write-ahead log is there and cannot be moved aside (" + moved.error +
                        "); " + kInMemory);
      }
      result.keptAside = WithSuffix(moved.path, "-wal");
      return create(PrefsOpenStatus::RecoveredFromDamage,
                    "is missing but its write-ahead log was there; kept the log as " + result.keptAside.string());
    }
    return create(PrefsOpenStatus::Created, {});
  }
  if (ec) return inMemory("cannot be examined (" + ec.message() + "); " + kInMemory);
  if (status.type() != fs::file_type::regular) {
    return inMemory(std::string("is not a regular file; ") + kInMemory);
  }

  SqliteOutcome outcome;
  int skipped = 0;
  auto reportSkipped = [&] {
    if (skipped == 0) return;
    Log::Warning("prefs", "save file " + name + ": skipped " + std::to_string(skipped) +
                              " entries that are not int, float or string values");
  };
  if (fs::file_size(path, ec) == 0 && !ec) {
    outcome = {SqliteProblem::Damaged, "empty file"};
  } else {
    auto connection =
        ReadExisting(path, SqliteAccess::ReadWrite, options.vfs, result.store->table_, &skipped, &outcome);
    if (connection != nullptr && !connection->IsReadOnly()) {
      reportSkipped();
      connection->KeepLogOnClose(false);
      result.store->connection_ = std::move(connection);
      Log::Info("prefs",
                "opened save file " + name + " (" + std::to_string(result.store->table_.Size()) + " values)");
      result.status = PrefsOpenStatus::Opened;
      return result;
    }
    // A file that cannot be written, or not opened for writing, may still be read.
    if (connection != nullptr || outcome.problem == SqliteProblem::Unavailable) {
      const std::string why = connection != nullptr ? "is read-only" : "cannot be written (" + outcome.what + ")";
      const SqliteOutcome openFailure = outcome;
      connection.reset();
      result.store.reset(new SqlitePrefsStore(path, options));
      skipped = 0;
      connection = ReadOnly(path, options.vfs, result.store->table_, &skipped, &outcome);
      if (connection != nullptr) {
        reportSkipped();
        Log::Warning("prefs", "save file " + name + " " + why + "; its " +
                                  std::to_string(result.store->table_.Size()) +
                                  " values are loaded but nothing will be saved this run");
        result.status = PrefsOpenStatus::ReadOnly;
        return result;
      }
      // Read without the log it could not open, the file may look broken when it is not: the verdict that
      // counts is the one on the file as it is.
      if (openFailure.problem == SqliteProblem::Unavailable) outcome = openFailure;
    }
  }

  // Whatever was read before the failure is not to be trusted.
  result.store.reset(new SqlitePrefsStore(path, options));
  switch (outcome.problem) {
    case SqliteProblem::Busy: return inMemory("is in use by another program (" + outcome.what + "); " + kInMemory);
    case SqliteProblem::Unavailable: return inMemory("cannot be opened (" + outcome.what + "); " + kInMemory);
    case SqliteProblem::Damaged:
    case SqliteProblem::None: break;
  }
  const MovedAside moved = MoveAside(path);
  result.keptAside = moved.path;
  if (moved.path.empty()) {
    return inMemory("is unusable (" + outcome.what + ") and cannot be moved aside (" + moved.error + "); " +
                    kInMemory);
  }
  const std::string kept = "is unusable (" + outcome.what + "); kept it as " + moved.path.string();
  if (!moved.error.empty()) return inMemory(kept + ", but " + moved.error + "; " + kInMemory);
  return create(PrefsOpenStatus::RecoveredFromDamage, kept);
}

}  // namespace engine

namespace engine {

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenForReading(const fs::path& path, SqlitePrefsOptions options) {
  OpenResult result;
  result.store.reset(new SqlitePrefsStore(path, options));
  auto unreadable = [&](std::string problem) {
    result.store.reset(new SqlitePrefsStore(path, options));
    result.status = PrefsOpenStatus::Unreadable;
    result.problem = std::move(problem);
    return std::move(result);
  };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return unreadable("there is no save file");
  if (ec) return unreadable("it cannot be examined: " + ec.message());
  if (status.type() != fs::file_type::regular) return unreadable("it is not a regular file");
  if (fs::file_size(path, ec) == 0 && !ec) return unreadable("it is damaged: empty file");
  SqliteOutcome outcome;
  int skipped = 0;
  // With no log and no game holding the save, the database file alone is the save: read it so, and SQLite
  // makes no -wal or -shm beside it. Otherwise read as a reader beside the game, or the crashed game's log.
  const bool idle = !fs::exists(WithSuffix(path, "-wal"), ec) && !SaveLock::Holder(path);
  auto connection =
      idle ? ReadExisting(path, SqliteAccess::Immutable, options.vfs, result.store->table_, &skipped, &outcome)
           : ReadOnly(path, options.vfs, result.store->table_, &skipped, &outcome);
  if (connection == nullptr) {
    if (outcome.problem == SqliteProblem::Damaged) return unreadable("it is damaged: " + outcome.what);
    return unreadable("it cannot be read: " + outcome.what);
  }
  result.status = PrefsOpenStatus::ReadOnly;
  return result;
}

}  // namespace engine
