#pragma once
// A disk of a chosen size for the prefs tests: an SQLite VFS over the default one that fails any write
// growing its files past `capacity` bytes in all, with SQLITE_FULL, as a full file system does. Files shrink
// (truncate, delete) give the space back. Register once; set the capacity per test.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>

namespace prefs_test {

class SmallDisk {
 public:
  static constexpr const char* kVfsName = "isles-test-small-disk";
  // Registers the VFS (once per process) and empties its books.
  static void Install();
  static void SetCapacity(std::int64_t bytes);
  // Bytes its files hold now.
  static std::int64_t Used();
  // Makes the disk full right now: no file may grow.
  static void FillUp() { SetCapacity(Used()); }
};

}  // namespace prefs_test
