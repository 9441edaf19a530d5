/*
 * Reads saves along two paths. ReadSave runs the game and turns the JSON it prints into a
 * snapshot, which Int and RecordedClock then query without touching the file. IntegrityCheck,
 * ReadIntDirect and MoveRecordedClockBack go to the SQLite file themselves, each on its own
 * connection that is closed before returning.
 */
#include "SaveState.h"

#include <sqlite3.h>

#include <cstdlib>

#include "ChildProcess.h"

namespace reliability {

std::optional<long long> SaveSnapshot::Int(const std::string& key) const {
  const auto it = values.find(key);
  if (it == values.end() || !it->second.is_number_integer()) return std::nullopt;
  return it->second.get<long long>();
}

SaveReading ReadSave(const std::filesystem::path& isles, const std::filesystem::path& save,
                     const std::filesystem::path& scratch) {
  SaveReading reading;
  const RunResult run =
      RunToEnd(isles, {"--dump-prefs", "--save", save.string()}, scratch, std::chrono::seconds(60));
  // Kept before the exit status is judged, so a failed run still hands its stderr to the caller.
  reading.warnings = run.err;
  if (!run.outcome.exited || run.outcome.status != 0) {
    reading.problem = "--dump-prefs " + run.outcome.Describe() + ": " + run.err;
    return reading;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test must
  // catch before "prefs" is looked up: operator[] on a const document needs the key to exist.
  const nlohmann::json document = nlohmann::json::parse(run.out, nullptr, false);
  if (document.is_discarded() || !document.contains("prefs") || !document["prefs"].is_object()) {
    reading.problem = "--dump-prefs printed something that is not a save document";
    return reading;
  }
  for (const auto& [key, value] : document["prefs"].items()) reading.snapshot.values[key] = value;
  reading.ok = true;
  return reading;
}

std::string IntegrityCheck(const std::filesystem::path& save) {
  std::error_code ec;
  if (!std::filesystem::exists(save, ec)) return "ok";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails. The message belongs to it, so
    // it is copied before the close.
    std::string problem = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return problem;
  }
  std::string verdict = "no answer";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // Copied into a string here because the column text is gone once the statement is finalized.
      verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "null";
    } else {
      verdict = sqlite3_errmsg(db);
    }
  } else {
    verdict = sqlite3_errmsg(db);
  }
  // Finalizing comes first, since sqlite3_close refuses a connection that still has statements. A
  // null statement, left by a failed prepare, is a no-op.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return verdict;
}

}  // namespace reliability

namespace reliability {

std::optional<long long> ReadIntDirect(const std::filesystem::path& save, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<long long> value;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Waits up to a second for a lock held by the running game instead of giving up at once.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0", -1, &statement, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

std::optional<long long> RecordedClock(const SaveSnapshot& snapshot) {
  const auto found = snapshot.values.find(kRecordedClockKey);
  if (found == snapshot.values.end() || !found->second.is_string()) return std::nullopt;
  const std::string text = found->second.get<std::string>();
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Rejects trailing characters: "12a" stops at the 'a'. Empty text needs its own test, because
  // there the end pointer already stands on the terminator.
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

std::optional<long long> MoveRecordedClockBack(const std::filesystem::path& save, int minutes) {
  sqlite3* db = nullptr;
  std::optional<long long> moved;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* statement = nullptr;
    // The value is stored as text, so it is cast to a number, reduced and cast back, which keeps
    // it a string for RecordedClock. Moving "1000000" back by 5 minutes takes off 300000 and
    // leaves "700000".
    if (sqlite3_prepare_v2(db,
                           "UPDATE prefs SET value = CAST(CAST(value AS INTEGER) - ?2 AS TEXT) "
                           "WHERE key = ?1 AND kind = 2 RETURNING value",
                           -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, kRecordedClockKey, -1, SQLITE_TRANSIENT);
      // Widened before multiplying: 1000000 minutes is 60000000000 ms, too large for a 32-bit int.
      sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(minutes) * 60'000);
      if (sqlite3_step(statement) == SQLITE_ROW)
        moved = std::strtoll(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), nullptr, 10);
      // Steps on until no row is left, so the UPDATE runs to completion and its implicit
      // transaction ends.
      while (sqlite3_step(statement) == SQLITE_ROW) {
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return moved;
}

}  // namespace reliability
