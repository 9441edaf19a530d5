#pragma once
// The save as a JSON document, for --dump-prefs, --export-save FILE and --import-save FILE:
//
//   {"isles_save": 1, "prefs": {"money": 120, "PlayerPosition": "{\"x\":1,...}", "volume": 0.5}}
//
// Ints are JSON integers, floats JSON numbers with a fraction or exponent (2.0), strings JSON strings, a
// float that is not finite null. An import is read and checked in full before anything is touched; then,
// unless a game holds the save (SaveLock), the old save is copied aside (FILE.backup-YYYYMMDD-HHMMSS) and a
// brand-new file with the imported values is renamed over it. Dump and export only read: they work on a save
// a game is playing, and on a damaged or unwritable one they change nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsTable.h"

namespace engine {
class SqlitePrefsStore;
}

namespace isles {

using SaveValues = std::vector<std::pair<std::string, engine::PrefsValue>>;

struct SaveCommandResult {
  int exitCode = 0;
  std::string message;  // one line for stdout (exit 0) or stderr
};

// Throws nothing: a key or string that is not UTF-8 text makes `error` say so and returns null.
nlohmann::json SaveDocument(const engine::SqlitePrefsStore& store, std::string* error);
// The values of a document written by SaveDocument; nullopt and `error` set when it is not one.
std::optional<SaveValues> ParseSaveDocument(std::string_view text, std::string* error);
// Writes `values` into `store` and commits them to its file; false when they did not all reach it.
bool WriteSaveValues(engine::SqlitePrefsStore& store, const SaveValues& values);

SaveCommandResult DumpPrefs(const std::filesystem::path& save, std::FILE* out);
SaveCommandResult ExportSave(const std::filesystem::path& save, const std::filesystem::path& file);
SaveCommandResult ImportSave(const std::filesystem::path& save, const std::filesystem::path& file);

}  // namespace isles
