/*
 * Moves the in-memory table's changes to disk at two paces: EndFrame commits them to the log, and
 * Sync, driven by Tick or called directly, also checkpoints. Changes are marked saved only after a
 * successful write, so a failed one stays pending. Without a connection the same calls succeed and
 * write nothing.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteConnection.h"

namespace engine {
namespace {
std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
  return text;
}
}  // namespace

const char* ToString(PrefsOpenStatus status) {
  switch (status) {
    case PrefsOpenStatus::Opened:
      return "opened";
    case PrefsOpenStatus::Created:
      return "created";
    case PrefsOpenStatus::RecoveredFromDamage:
      return "recovered-from-damage";
    case PrefsOpenStatus::InMemoryFallback:
      return "in-memory-fallback";
  }
  return "?";
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options)
    : path_(std::move(path)), options_(options) {}

// Sync reports no result, so changes still pending afterwards are the sign that the last write
// failed.
SqlitePrefsStore::~SqlitePrefsStore() {
  Sync();
  if (connection_ != nullptr && table_.HasChanges()) {
    Log::Warning("prefs",
                 "save file " + path_.string() + ": the last changes could not be written and are lost");
  }
}

bool SqlitePrefsStore::Commit() {
  if (connection_ == nullptr) {
    table_.MarkSaved();
    return true;
  }
  if (!table_.HasChanges()) return true;
  SqliteOutcome outcome = connection_->Write(table_);
  if (!outcome) {
    // Warn once per run of failures, not at every retry.
    if (!writeFailing_) {
      Log::Warning("prefs", "cannot write save file " + path_.string() + " (" + outcome.what +
                                "); keeping changes in memory and retrying every " +
                                Seconds(options_.syncPeriodSeconds));
    }
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) Log::Info("prefs", "writing save file " + path_.string() + " again");
  writeFailing_ = false;
  table_.MarkSaved();
  committedSinceSync_ = true;
  return true;
}

void SqlitePrefsStore::EndFrame() {
  if (writeFailing_) return;
  Commit();
}

void SqlitePrefsStore::Sync() {
  // The flag is set only after a write through the connection, so a memory-only store returns here
  // before the pointer is used.
  if (!Commit() || !committedSinceSync_) return;
  SqliteOutcome outcome = connection_->Checkpoint();
  if (outcome) {
    committedSinceSync_ = false;
    return;
  }
  if (!writeFailing_) {
    Log::Warning("prefs", "cannot sync save file " + path_.string() + " (" + outcome.what +
                              "); retrying every " + Seconds(options_.syncPeriodSeconds));
  }
  writeFailing_ = true;
}

void SqlitePrefsStore::Tick(float unscaledSeconds) {
  // Written this way round to turn NaN away too; it would pass the period test below and sync at
  // once.
  if (!(unscaledSeconds > 0.0f)) return;
  secondsSinceSync_ += unscaledSeconds;
  if (secondsSinceSync_ < options_.syncPeriodSeconds) return;
  // Starting from zero drops any excess: with a period of 3, one 10 second step gives one sync,
  // not three.
  secondsSinceSync_ = 0.0f;
  Sync();
}

}  // namespace engine
