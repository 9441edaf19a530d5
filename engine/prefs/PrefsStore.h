#pragma once
// The persistent preferences store: int, float and string values under string keys. All of the game's
// progress lives here; game code reaches the store installed for the run through the Prefs facade (Prefs.h).
//
// Keys and values are UTF-8 byte strings of any length (embedded NULs included). A key holds exactly one
// value of one type; reading it as another type, or reading a missing key, yields the caller's default. Reads
// and writes never touch the disk: they hit memory, and a file-backed store writes out at the lifecycle hooks
// below.
//
// Implementations: MemoryPrefsStore (tests, and anything that must not persist) and SqlitePrefsStore (the
// save file). Stores are owned by whoever opens them (the app, a test fixture); Prefs::Use only borrows one.
// Single-threaded, like the rest of the engine.
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
 public:
  PrefsStore() = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  virtual ~PrefsStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  // Writing replaces whatever the key held, of any type.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Lifecycle, called by the world and the app, never by game code.
  // End of every frame: the frame's writes become one unit that a crash cannot split.
  virtual void EndFrame() = 0;
  // Focus loss and quit: everything written so far must survive a power cut from now on.
  virtual void Sync() = 0;
  // Every frame with the frame's real (unscaled) duration; a file-backed store syncs every few seconds.
  virtual void Tick(float unscaledSeconds) = 0;
  // Something was written since the last commit (the next EndFrame has work to do).
  virtual bool HasUncommittedWrites() const = 0;
};

}  // namespace engine
