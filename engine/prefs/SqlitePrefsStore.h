#pragma once
// The save file: a prefs store backed by one SQLite database in WAL mode.
//
// Reads and writes hit memory. EndFrame() commits the frame's writes in one transaction, so a crash of the
// process loses at most the frame in progress; Sync() (and Tick(), every syncPeriodSeconds of real time)
// checkpoints the log into the database with fsync, so a power cut loses at most the last few seconds.
// SQLite's journal guarantees that neither leaves a half-written store.
//
// Open() never fails: a damaged, truncated or foreign file is kept aside under a time-stamped name and a
// fresh store is started; when nothing can be written (no folder, file in use, read-only) the store keeps
// working in memory. Each of those cases logs one warning naming the file. The caller owns the returned
// store; destroying it commits and syncs what is left.
#include <filesystem>
#include <memory>

#include "engine/prefs/TablePrefsStore.h"

namespace engine {

class SqliteConnection;  // private to this module: the SQLite handle and prepared statements

enum class PrefsOpenStatus {
  Opened,               // an existing save file was read
  Created,              // there was none; a new one was made
  RecoveredFromDamage,  // the file was unusable: it is kept aside (OpenResult::keptAside), a new one was made
  InMemoryFallback,  // nothing will be written to disk this run; values read from the file, if any, are kept
};
const char* ToString(PrefsOpenStatus status);

struct SqlitePrefsOptions {
  float syncPeriodSeconds = 3.0f;
};

class SqlitePrefsStore final : public TablePrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // never null
    PrefsOpenStatus status = PrefsOpenStatus::Opened;
    std::filesystem::path keptAside;  // where an unusable file was moved; empty otherwise
  };
  static OpenResult Open(const std::filesystem::path& path, SqlitePrefsOptions options = {});

  ~SqlitePrefsStore() override;

  void EndFrame() override;
  void Sync() override;
  void Tick(float unscaledSeconds) override;

  const std::filesystem::path& Path() const { return path_; }
  // False when running in memory only (see PrefsOpenStatus::InMemoryFallback).
  bool IsBackedByFile() const { return connection_ != nullptr; }
  // Every value in the store, in no particular order: visit(const std::string& key, const PrefsValue&).
  template <typename Visitor>
  void ForEachValue(Visitor&& visit) const {
    table_.ForEachValue(visit);
  }

 private:
  SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options);
  // Writes the journal out in one transaction; on failure the changes stay pending for a later try.
  bool Commit();

  std::filesystem::path path_;
  SqlitePrefsOptions options_;
  std::unique_ptr<SqliteConnection> connection_;
  float secondsSinceSync_ = 0.0f;
  bool committedSinceSync_ = false;
  // Writing failed (disk full, file locked): stop trying every frame, retry at the sync period.
  bool writeFailing_ = false;
};

}  // namespace engine
