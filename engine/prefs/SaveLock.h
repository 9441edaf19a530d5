#pragma once
// SaveLock: one game per save. A game holds an exclusive lock on a small file beside its save ("SAVE.lock")
// for its whole run, with its process id written in it; a second game, an import or a new game on the same
// save finds the lock taken and leaves the save alone. The lock is the operating system's (flock), so it
// ends with the process however the process ends: a crash or a kill never leaves a save locked. The lock file
// itself stays behind; only the lock on it counts.
//
// Commands that only read a save (dump, export) take no lock: SQLite lets them read while a game writes.
// Where the folder cannot be written (a read-only medium), no lock can be made and none is needed: nothing
// can write the save there.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class SaveLock {
 public:
  struct Attempt;
  // Takes the lock of `save`, making its folder when missing.
  static Attempt Acquire(const std::filesystem::path& save);
  // Whether a game holds the lock of `save` right now, without taking it: its process id (0 when it has not
  // written it yet), or nullopt when no one does.
  static std::optional<long> Holder(const std::filesystem::path& save);
  static std::filesystem::path LockFileFor(const std::filesystem::path& save);
  // "the save S is in use by another game (process N)"
  static std::string InUseMessage(const std::filesystem::path& save, long holder);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  // False where the folder could not hold a lock file (see above).
  bool Held() const { return fd_ >= 0; }

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct SaveLock::Attempt {
  std::optional<SaveLock> lock;  // set when this process may use the save
  long holder = 0;               // when not: the process that holds it (0: not known yet)
};

}  // namespace engine
