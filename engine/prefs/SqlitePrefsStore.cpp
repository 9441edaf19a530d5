/*
 * Carries changes from the in-memory table to SQLite in two stages: Commit writes them as a
 * transaction, and Sync then checkpoints what was committed. EndFrame drives the first stage, Tick
 * drives both once per sync period, and the destructor makes one last attempt. A failure in either
 * stage sets writeFailing_, which turns EndFrame into a no-op and leaves retries to Sync. Changes
 * are marked saved only after a successful write, so a failed one loses nothing while the store
 * lives.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteConnection.h"

namespace engine {
namespace {
// While writes fail, the warning is repeated at most this often (real seconds).
constexpr float kRepeatWarningSeconds = 60.0f;

std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
  return text;
}
}  // namespace

const char* ToString(PrefsOpenStatus status) {
  switch (status) {
    case PrefsOpenStatus::Opened: return "opened";
    case PrefsOpenStatus::Created: return "created";
    case PrefsOpenStatus::RecoveredFromDamage: return "recovered-from-damage";
    case PrefsOpenStatus::ReadOnly: return "read-only";
    case PrefsOpenStatus::InMemoryFallback: return "in-memory-fallback";
    case PrefsOpenStatus::Unreadable: return "unreadable";
  }
  return "?";
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options)
    : path_(std::move(path)), options_(options) {}

// Sync ignores writeFailing_, so a store that was failing still gets a final try here. Changes
// left in the table after it mean that try failed too.
SqlitePrefsStore::~SqlitePrefsStore() {
  Sync();
  if (connection_ != nullptr && table_.HasChanges()) {
    Log::Warning("prefs", "save file " + path_.string() + ": the last changes could not be written and are lost");
  }
}

// Needs a connection, which Commit checks first. It leaves the table's changes marked as pending
// either way; Commit clears them on success.
bool SqlitePrefsStore::TryWrite(std::string* failure) {
  SqliteOutcome outcome = connection_->Write(table_);
  if (outcome) return true;
  if (outcome.problem == SqliteProblem::Unavailable) {
    // Most often the log has filled the disk: folding it into the database and emptying it gives the space
    // back, after which the same commit fits.
    if (connection_->Checkpoint(true) && (outcome = connection_->Write(table_))) return true;
  }
  *failure = outcome.what;
  // A failed checkpoint does not touch outcome, so the text reported is always that of the latest
  // write.
  return false;
}

void SqlitePrefsStore::WarnWhileFailing(const std::string& failure) {
  if (!writeFailing_) {
    Log::Warning("prefs", "cannot write save file " + path_.string() + " (" + failure +
                              "); keeping changes in memory and retrying every " +
                              Seconds(options_.syncPeriodSeconds));
    // Both clocks restart together, so the first repeat comes a full 60 s into the failure: with
    // retries every 3 s, at about 60 s, then 120 s.
    warnedAt_ = failingSeconds_ = 0.0f;
  } else if (failingSeconds_ - warnedAt_ >= kRepeatWarningSeconds) {
    Log::Warning("prefs", "save file " + path_.string() + " still cannot be written (" + failure + ") after " +
                              Seconds(failingSeconds_) + "; nothing played since is saved yet");
    warnedAt_ = failingSeconds_;
  }
  writeFailing_ = true;
}

bool SqlitePrefsStore::Commit() {
  if (connection_ == nullptr) {
    // With no file to write to, the changes are dropped from the journal but their values stay
    // readable in the table.
    table_.MarkSaved();
    return true;
  }
  if (!table_.HasChanges()) return true;
  std::string failure;
  if (!TryWrite(&failure)) {
    WarnWhileFailing(failure);
    return false;
  }
  if (writeFailing_) {
    Log::Info("prefs", "writing save file " + path_.string() + " again after " + Seconds(failingSeconds_));
  }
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
  // committedSinceSync_ is set only after a write through connection_, so passing this line also
  // proves the pointer is not null. It stays set when the checkpoint fails, so the next Sync tries
  // again.
  if (!Commit() || !committedSinceSync_) return;
  SqliteOutcome outcome = connection_->Checkpoint();
  if (outcome) {
    committedSinceSync_ = false;
    return;
  }
  WarnWhileFailing("sync: " + outcome.what);
}

void SqlitePrefsStore::Tick(float unscaledSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps; a NaN
  // added to the sums would never leave them.
  if (!(unscaledSeconds > 0.0f)) return;
  if (writeFailing_) failingSeconds_ += unscaledSeconds;
  secondsSinceSync_ += unscaledSeconds;
  if (secondsSinceSync_ < options_.syncPeriodSeconds) return;
  // The excess is dropped, not carried over: a 7 s step with a 3 s period syncs once and the count
  // starts again from 0.
  secondsSinceSync_ = 0.0f;
  Sync();
}

}  // namespace engine
