#pragma once
// The save file: a prefs store backed by one SQLite database in WAL mode.
//
// Reads and writes hit memory. EndFrame() commits the frame's writes in one transaction, so a crash of the
// process loses at most the frame in progress; Sync() (and Tick(), every syncPeriodSeconds of real time)
// checkpoints the log into the database with fsync, so a power cut loses at most the last few seconds.
// SQLite's journal guarantees that neither leaves a half-written store.
//
// Open() never fails: a file SQLite calls corrupt, or one whose schema is not exactly ours (a trigger, a
// view, another table: a save is data and nothing in it runs), is kept aside under a time-stamped name and a
// fresh store is started. A file that merely cannot be written (read-only medium, a companion file that
// cannot be opened) is read read-only and nothing is saved that run; when it cannot be read at all (no
// folder, in use by another program) the store works in memory. Each case logs one warning naming the file.
// The caller owns the returned store; destroying it commits and syncs what is left.
//
// While writes fail (disk full) the changes wait in memory; every retry first folds the log into the
// database and empties it, which is what gives a full disk its space back. A warning is repeated every
// minute of real time while it lasts. The store does not lock the file against another game: see SaveLock.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/TablePrefsStore.h"

namespace engine {

class SqliteConnection;  // private to this module: the SQLite handle and prepared statements

enum class PrefsOpenStatus {
  Opened,               // an existing save file was read
  Created,              // there was none; a new one was made
  RecoveredFromDamage,  // the file was unusable: it is kept aside (OpenResult::keptAside), a new one was made
  ReadOnly,             // the file's values are loaded; it cannot be written, so nothing is saved this run
  InMemoryFallback,     // nothing will be written to disk this run; no values could be read
  Unreadable,           // options.readOnly only: the file is damaged or cannot be read; it was left as it is
};
const char* ToString(PrefsOpenStatus status);

struct SqlitePrefsOptions {
  float syncPeriodSeconds = 3.0f;
  // For the save commands that only look (--dump-prefs, --export-save): nothing is created, moved or
  // written, nothing is logged (OpenResult::problem says what went wrong), and a save another game is
  // writing is read as its last commit left it.
  bool readOnly = false;
  // An SQLite VFS registered by name (tests inject failing disks); empty: SQLite's default.
  std::string vfs;
};

class SqlitePrefsStore final : public TablePrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // never null
    PrefsOpenStatus status = PrefsOpenStatus::Opened;
    std::filesystem::path keptAside;  // where an unusable file was moved; empty otherwise
    std::string problem;              // Unreadable: why, in a few words
  };
  static OpenResult Open(const std::filesystem::path& path, SqlitePrefsOptions options = {});

  ~SqlitePrefsStore() override;

  void EndFrame() override;
  void Sync() override;
  void Tick(float unscaledSeconds) override;

  const std::filesystem::path& Path() const { return path_; }
  // False when nothing is written this run (see PrefsOpenStatus::ReadOnly and InMemoryFallback).
  bool IsBackedByFile() const { return connection_ != nullptr; }
  // Changes that should be in the file and are not: true between a frame's writes and its commit, and for
  // as long as writing fails. Never true for a store that is not backed by a file.
  bool HasUnsavedChanges() const { return connection_ != nullptr && table_.HasChanges(); }
  // Every value in the store, in no particular order: visit(const std::string& key, const PrefsValue&).
  template <typename Visitor>
  void ForEachValue(Visitor&& visit) const {
    table_.ForEachValue(visit);
  }

 private:
  SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options);
  static OpenResult OpenForReading(const std::filesystem::path& path, SqlitePrefsOptions options);
  // Writes the journal out in one transaction; on failure the changes stay pending for a later try.
  bool Commit();
  bool TryWrite(std::string* failure);
  void WarnWhileFailing(const std::string& failure);

  std::filesystem::path path_;
  SqlitePrefsOptions options_;
  std::unique_ptr<SqliteConnection> connection_;
  float secondsSinceSync_ = 0.0f;
  bool committedSinceSync_ = false;
  // Writing failed (disk full, file locked): stop trying every frame, retry at the sync period.
  bool writeFailing_ = false;
  float failingSeconds_ = 0.0f;  // real time since writing began to fail
  float warnedAt_ = 0.0f;        // failingSeconds_ at the last warning
};

}  // namespace engine
