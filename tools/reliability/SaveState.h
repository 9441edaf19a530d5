#pragma once
// What a save holds, as the game itself reads it (`isles --dump-prefs`), and whether SQLite finds the file
// sound. The drills compare these snapshots across kills and relaunches.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace reliability {

struct SaveSnapshot {
  std::map<std::string, nlohmann::json> values;  // key -> int, float or string
  std::optional<long long> Int(const std::string& key) const;
};

struct SaveReading {
  bool ok = false;
  std::string problem;   // why not ok: the game's own words, or what failed
  std::string warnings;  // anything the game said on stderr while opening it
  SaveSnapshot snapshot;
};

// Opens the save the way the game does and reads every value.
SaveReading ReadSave(const std::filesystem::path& isles, const std::filesystem::path& save,
                     const std::filesystem::path& scratch);

// SQLite's own "PRAGMA integrity_check"; "ok" when sound, else its first complaint. A missing file is "ok".
std::string IntegrityCheck(const std::filesystem::path& save);

}  // namespace reliability

namespace reliability {
// One integer straight from the file, read-only, while the game may be writing it; nullopt when absent.
std::optional<long long> ReadIntDirect(const std::filesystem::path& save, const std::string& key);

// The key under which the game records the wall-clock time of its last saved frame (milliseconds since the
// Unix epoch, as a decimal string), and that time read from a snapshot.
inline constexpr const char* kRecordedClockKey = "LastFrameClockMs";
std::optional<long long> RecordedClock(const SaveSnapshot& snapshot);
// Moves that time back by `minutes` in the file itself, while no game has it open: the next start finds the
// game closed that much longer. The time after the move; nullopt when the save records none.
std::optional<long long> MoveRecordedClockBack(const std::filesystem::path& save, int minutes);
}  // namespace reliability
