/*
 * Moves a save between its SQLite store and a JSON text. SaveDocument() and ParseSaveDocument()
 * are the two directions of the conversion; dump and export open the store read-only and use the
 * first, import uses the second. ImportSave() depends on its order: parse the whole file, take the
 * lock, keep a copy of the old save, then let ReplaceSave() build a new store beside it and rename
 * that into place. Helpers report failure through an error string, to which the commands add their
 * option name and an exit code.
 */
#include "app/runner/SaveTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/prefs/SaveLock.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace isles {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kFormatVersion = 1;

std::optional<std::string> ReadFile(const fs::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return text.str();
}

// Written beside the target and renamed over it, so that a failed write leaves the old file whole.
bool WriteFileAtomically(const fs::path& file, const std::string& text, std::string* error) {
  const fs::path temporary = file.string() + ".partial";
  {
    // The temporary file is in the target's folder, so the rename stays within one file system.
    // The inner block ends before that rename, so the stream is closed by then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Text still in the stream's buffer has not been tried yet; flushing first lets the test below
    // notice a full disk.
    out.flush();
    if (!out) {
      *error = "cannot write " + file.string();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    *error = "cannot write " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

fs::path BackupPathFor(const fs::path& save) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path backup = save.string() + ".backup-" + stamp;
  // The stamp is exact to the second, so another backup within the same second gets "-1", the next
  // "-2", until a free name is found.
  for (int n = 1; fs::exists(backup); ++n) backup = save.string() + ".backup-" + stamp + "-" + std::to_string(n);
  return backup;
}

std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

constexpr const char* NothingChanged = "; nothing was changed";

engine::SqlitePrefsStore::OpenResult OpenToRead(const fs::path& save) {
  engine::SqlitePrefsOptions options;
  options.readOnly = true;
  return engine::SqlitePrefsStore::Open(save, options);
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool FsyncPath(const fs::path& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  // The result is taken before close(), so that the descriptor is released whether or not the sync
  // succeeded.
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

void RemoveDatabase(const fs::path& path) {
  std::error_code ec;
  // SQLite keeps its log, shared index and rollback journal in files named after the database.
  // Removing one that does not exist is not an error, so the list suits any state.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(path, suffix), ec);
}

// Writes `values` into a fresh store beside the save, then renames it over the save.
bool ReplaceSave(const fs::path& save, const SaveValues& values, std::string* error) {
  const fs::path fresh = WithSuffix(save, ".importing");
  RemoveDatabase(fresh);  // what an import cut short left behind
  {
    // The store lives in this block so that it is closed before the checks below look at its
    // files.
    engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(fresh);
    engine::SqlitePrefsStore& store = *opened.store;
    if (!store.IsBackedByFile()) {
      RemoveDatabase(fresh);
      *error = "cannot write a new save beside " + save.string();
      return false;
    }
    if (!WriteSaveValues(store, values)) {
      // Closes the database before its files are removed.
      opened.store.reset();
      RemoveDatabase(fresh);
      *error = "cannot write the new save beside " + save.string();
      return false;
    }
  }
  // Closed, its log folded in; a log left over would belong to the file, not to the save it replaces.
  std::error_code ec;
  // A remaining log could hold values that the rename would leave behind, so it counts as failure.
  // The sync comes before the rename, so that after a power cut the save's name does not lead to
  // contents that never reached the disk.
  if (fs::exists(WithSuffix(fresh, "-wal"), ec) || !FsyncPath(fresh, O_RDONLY)) {
    RemoveDatabase(fresh);
    *error = "cannot finish the new save beside " + save.string();
    return false;
  }
  // The old save's log and index must not be taken for the new file's: the old file was closed cleanly
  // above, so they hold nothing it lacks.
  for (const char* companion : {"-wal", "-shm"}) fs::remove(WithSuffix(save, companion), ec);
  fs::rename(fresh, save, ec);
  if (ec) {
    RemoveDatabase(fresh);
    *error = "cannot put the new save in place: " + ec.message();
    return false;
  }
  // A bare file name has an empty parent path, which cannot be opened as a folder; "." stands for
  // it.
  const fs::path folder = save.has_parent_path() ? save.parent_path() : fs::path(".");
  // Syncing the folder makes the rename itself last. Its result does not change the answer, as the
  // new save is already in place.
  FsyncPath(folder, O_RDONLY | O_DIRECTORY);
  return true;
}
}  // namespace

json SaveDocument(const engine::SqlitePrefsStore& store, std::string* error) {
  // Sorted by key, so that two dumps of one save are the same text.
  std::map<std::string, json> sorted;
  store.ForEachValue([&](const std::string& key, const engine::PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value))
      sorted[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      sorted[key] = std::isfinite(*f) ? json(*f) : json();
    else
      sorted[key] = std::get<std::string>(value);
  });
  json prefs = json::object();
  for (auto& [key, value] : sorted) prefs[key] = std::move(value);
  json document = {{"isles_save", kFormatVersion}, {"prefs", std::move(prefs)}};
  // The text check of nlohmann::json happens in dump(), by throwing. A trial dump here turns that
  // into an error string, and callers can dump the returned document without a try block.
  try {
    (void)document.dump();
  } catch (const json::exception&) {
    *error = "the save holds a key or text that is not UTF-8, which JSON cannot carry";
    return json();
  }
  return document;
}

std::optional<SaveValues> ParseSaveDocument(std::string_view text, std::string* error) {
  // The arguments mean no callback, no exceptions and comments allowed; bad text comes back as a
  // discarded value, tested next.
  const json document = json::parse(text, nullptr, false, true);
  if (document.is_discarded()) {
    *error = "not JSON";
    return std::nullopt;
  }
  if (!document.is_object() || !document.contains("isles_save") || !document.contains("prefs")) {
    *error = "not a save written by --export-save (no \"isles_save\" and \"prefs\")";
    return std::nullopt;
  }
  // Compared as JSON values, so a format of another type, such as the string "1", is refused with
  // a message and not by an exception.
  if (document.at("isles_save") != json(kFormatVersion)) {
    *error = "a save of format " + document.at("isles_save").dump() + "; this build reads format " +
             std::to_string(kFormatVersion);
    return std::nullopt;
  }
  const json& prefs = document.at("prefs");
  if (!prefs.is_object()) {
    *error = "\"prefs\" is not an object of values";
    return std::nullopt;
  }
  SaveValues values;
  values.reserve(prefs.size());
  for (const auto& [key, value] : prefs.items()) {
    // The way a number is written decides its stored type: 2 becomes an int and 2.0 a float.
    if (value.is_number_integer()) {
      // The parser keeps non-negative integers as unsigned, and they are compared as such. Read as
      // a signed value, 18446744073709551615 would turn into -1 and seem to fit; here it is
      // refused, as is 3000000000, which is above 2147483647.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= INT_MAX
                            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      if (!fits) {
        *error = "\"" + key + "\" holds " + value.dump() + ", which does not fit a stored int";
        return std::nullopt;
      }
      values.emplace_back(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      // SaveDocument() widened the float to a double, which is exact, so narrowing it again gives
      // the same float back.
      values.emplace_back(key, value.get<float>());
    } else if (value.is_null()) {
      values.emplace_back(key, std::nanf(""));
    } else if (value.is_string()) {
      values.emplace_back(key, value.get<std::string>());
    } else {
      *error = "\"" + key + "\" holds " + std::string(value.type_name()) + "; a save holds ints, floats and strings";
      return std::nullopt;
    }
  }
  return values;
}

SaveCommandResult DumpPrefs(const fs::path& save, std::FILE* out) {
  std::string error;
  // This empty document is what gets printed, with exit status 0, when there is no save.
  json document = {{"isles_save", kFormatVersion}, {"prefs", json::object()}};
  // Looking must not make a save where there is none, nor move or write anything.
  if (fs::exists(save)) {
    // Only Unreadable stops the dump; with another status the values the store offers are printed.
    const engine::SqlitePrefsStore::OpenResult opened = OpenToRead(save);
    if (opened.status == engine::PrefsOpenStatus::Unreadable)
      return {1, "--dump-prefs: cannot read the save at " + save.string() + ": " + opened.problem + NothingChanged};
    document = SaveDocument(*opened.store, &error);
    if (document.is_null()) return {1, "--dump-prefs: " + error};
  }
  std::fprintf(out, "%s\n", document.dump(2).c_str());
  return {};
}

SaveCommandResult ExportSave(const fs::path& save, const fs::path& file) {
  if (!fs::exists(save)) return {1, "--export-save: there is no save at " + save.string()};
  // Exporting over a save that a game is playing would pull it from under that game.
  if (const std::optional<long> holder = engine::SaveLock::Holder(file))
    return {1, "--export-save: " + engine::SaveLock::InUseMessage(file, *holder) + "; it was not touched"};
  std::string error;
  json document;
  {
    // The block closes the save before the target file is written.
    const engine::SqlitePrefsStore::OpenResult opened = OpenToRead(save);
    if (opened.status == engine::PrefsOpenStatus::Unreadable)
      return {1, "--export-save: cannot read the save at " + save.string() + ": " + opened.problem + NothingChanged};
    document = SaveDocument(*opened.store, &error);
  }
  if (document.is_null()) return {1, "--export-save: " + error};
  if (!WriteFileAtomically(file, document.dump(2) + "\n", &error)) return {1, "--export-save: " + error};
  return {0, "exported " + Count(document.at("prefs").size()) + " from " + save.string() + " to " + file.string()};
}

SaveCommandResult ImportSave(const fs::path& save, const fs::path& file) {
  std::string error;
  const std::optional<std::string> text = ReadFile(file, &error);
  // Status 2 means the file to import is at fault, 1 that the save or its surroundings are. Both
  // checks of the file come before the lock, so a bad file is refused even while a game holds the
  // save.
  if (!text) return {2, "--import-save: " + error};
  const std::optional<SaveValues> values = ParseSaveDocument(*text, &error);
  if (!values) return {2, "--import-save: " + file.string() + ": " + error + "; the save was not touched"};

  // attempt lives until the function returns, so the lock covers both the backup and the
  // replacement.
  engine::SaveLock::Attempt attempt = engine::SaveLock::Acquire(save);
  if (!attempt.lock)
    return {1, "--import-save: " + engine::SaveLock::InUseMessage(save, attempt.holder) + "; it was not touched"};

  std::string kept;
  if (fs::exists(save)) {
    // Opened and closed first, so that the file holds everything its log held when it is copied.
    engine::SqlitePrefsStore::Open(save);
    const fs::path backup = BackupPathFor(save);
    std::error_code ec;
    // Without an overwrite option copy_file fails on an existing target, so an earlier backup is
    // not written over.
    fs::copy_file(save, backup, ec);
    if (ec)
      return {1, "--import-save: cannot keep the old save as " + backup.string() + " (" + ec.message() +
                     "); the save was not touched"};
    kept = "; the old save is kept as " + backup.string();
  }
  // A new file with nothing of the old one in it (whatever else the old file held goes with it), put in place
  // in one rename: the save is the old one or the new one, never a mix, whenever the power goes.
  if (!ReplaceSave(save, *values, &error)) return {1, "--import-save: " + error + "; the save was not touched"};
  return {0, "imported " + Count(values->size()) + " from " + file.string() + " into " + save.string() + kept};
}

bool WriteSaveValues(engine::SqlitePrefsStore& store, const SaveValues& values) {
  // Keys that are not in values keep what the store holds; ReplaceSave() passes a fresh store, so
  // there the result is exactly the imported set.
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      store.SetFloat(key, *f);
    else
      store.SetString(key, std::get<std::string>(value));
  }
  store.EndFrame();
  store.Sync();
  // The setters' outcome is judged here, once for the whole batch, after EndFrame() and Sync():
  // changes still unsaved mean failure.
  return !store.HasUnsavedChanges();
}

}  // namespace isles
