/*
 * Wraps SQLite's default VFS and keeps a count of how large each named file is, so that growth
 * past a set capacity fails with SQLITE_FULL while the real files are still used. Opening a file
 * measures it into the books, writes and truncations are checked against the capacity before they
 * reach the real file and are booked after they succeed, and a delete takes the file out. Calls
 * with no bearing on size go straight through. The books, the capacity and the registered VFS live
 * in one static object, so all connections share the same disk. Install must run before a
 * connection asks for the VFS by name.
 */
#include "tests/engine/prefs/SmallDiskVfs.h"

#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace prefs_test {
namespace {

// SQLite keeps the pointer to `vfs` after registration, so this object must stay at one address
// until the process ends. The static in TheDisk sees to that.
struct Disk {
  sqlite3_vfs vfs{};
  // Null until the first Install, which also uses it to tell whether the VFS is registered
  // already.
  sqlite3_vfs* real = nullptr;
  std::int64_t capacity = std::numeric_limits<std::int64_t>::max();
  // Holds the files opened through Open. The shared-memory index of a write-ahead log is made by
  // the real VFS inside xShmMap, so it takes no space here.
  std::map<std::string, std::int64_t> sizes;  // by file name

  std::int64_t Used() const {
    std::int64_t used = 0;
    for (const auto& [name, size] : sizes) used += size;
    return used;
  }
};

Disk& TheDisk() {
  static Disk disk;
  return disk;
}

// Our file wraps the real one, which lives right after it in the same allocation.
struct File {
  // Must stay the first member: SQLite hands back a pointer to this base, and Of() casts it to the
  // whole File.
  sqlite3_file base;
  const sqlite3_io_methods* realMethods;
  std::string* name;  // key in Disk::sizes; null for files without a name (temporary)
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

// The file's old size is taken out before the new one is added. With a capacity of 10000, 9000
// used and 4000 of that in this file, growing it to 5000 gives exactly 10000 and fits, while 5001
// does not. A size that stays or shrinks passes even when the disk is over its capacity, so space
// can be given back on a full disk.
bool Fits(File* file, std::int64_t newSize) {
  if (file->name == nullptr) return true;
  Disk& disk = TheDisk();
  const std::int64_t old = disk.sizes[*file->name];
  return newSize <= old || disk.Used() - old + newSize <= disk.capacity;
}

void Resized(File* file, std::int64_t newSize) {
  if (file->name != nullptr) TheDisk().sizes[*file->name] = newSize;
}

// The entry in the books stays, since a closed file still takes up its space; only a delete
// removes it. The name was allocated in Open, and deleting a null one is harmless.
int Close(sqlite3_file* f) {
  File* file = Of(f);
  const int rc = file->realMethods->xClose(file->Real());
  delete file->name;
  return rc;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Of(f)->realMethods->xRead(Of(f)->Real(), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  File* file = Of(f);
  sqlite3_int64 size = 0;
  file->realMethods->xFileSize(file->Real(), &size);
  // Only writing past the end makes a file larger. In a file of 8192 bytes, 4096 bytes at offset
  // 4096 leave the end at 8192, while the same write at offset 8192 moves it to 12288.
  const std::int64_t end = std::max<std::int64_t>(size, offset + amount);
  // The check comes before the real write, so a refused write leaves both the file and the books
  // as they were.
  if (!Fits(file, end)) return SQLITE_FULL;
  const int rc = file->realMethods->xWrite(file->Real(), data, amount, offset);
  if (rc == SQLITE_OK) Resized(file, end);
  return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  File* file = Of(f);
  // xTruncate can be asked for a size above the present one, so it needs the same check as a
  // write.
  if (!Fits(file, size)) return SQLITE_FULL;
  const int rc = file->realMethods->xTruncate(file->Real(), size);
  if (rc == SQLITE_OK) Resized(file, size);
  return rc;
}
int Sync(sqlite3_file* f, int flags) { return Of(f)->realMethods->xSync(Of(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->realMethods->xFileSize(Of(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->realMethods->xLock(Of(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->realMethods->xUnlock(Of(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Of(f)->realMethods->xCheckReservedLock(Of(f)->Real(), out);
}
// SQLITE_NOTFOUND is how a VFS says it does not know an operation. SQLite treats both hints as
// optional and goes on with plain writes, which are counted.
int FileControl(sqlite3_file* f, int op, void* arg) {
  // Growing a file ahead of need would go round the books.
  if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_NOTFOUND;
  return Of(f)->realMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->realMethods->xSectorSize(Of(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) { return Of(f)->realMethods->xDeviceCharacteristics(Of(f)->Real()); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Of(f)->realMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Of(f)->realMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->realMethods->xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Of(f)->realMethods->xShmUnmap(Of(f)->Real(), deleteFlag); }

// Version 2 is the first with the four shared-memory methods, which write-ahead logging needs
// between connections. The two nulls at the end belong to version 3, memory-mapped reads, and are
// not called at this version.
const sqlite3_io_methods kMethods = {2,
                                     &Close,
                                     &Read,
                                     &Write,
                                     &Truncate,
                                     &Sync,
                                     &FileSize,
                                     &Lock,
                                     &Unlock,
                                     &CheckReservedLock,
                                     &FileControl,
                                     &SectorSize,
                                     &DeviceCharacteristics,
                                     &ShmMap,
                                     &ShmLock,
                                     &ShmBarrier,
                                     &ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  Disk& disk = TheDisk();
  File* file = Of(f);
  // SQLite calls xClose after a failed open if the methods are set. They stay null until the
  // wrapper is complete, so Close never meets a File without a real file or a name.
  file->base.pMethods = nullptr;
  const int rc = disk.real->xOpen(disk.real, name, file->Real(), flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  file->realMethods = file->Real()->pMethods;
  file->name = name != nullptr ? new std::string(name) : nullptr;
  if (file->name != nullptr) {
    sqlite3_int64 size = 0;
    file->realMethods->xFileSize(file->Real(), &size);
    // A file that exists already enters the books at its present size. Opening it again sets the
    // same entry and does not count it twice.
    disk.sizes[*file->name] = size;
  }
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}

// The entry goes only after the real delete succeeded, so a file that is still there keeps its
// space.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Disk& disk = TheDisk();
  const int rc = disk.real->xDelete(disk.real, name, syncDir);
  if (rc == SQLITE_OK) disk.sizes.erase(name);
  return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  // The real VFS is passed as its own first argument here and in the calls below, since it may
  // look up its own fields through that pointer.
  return TheDisk().real->xAccess(TheDisk().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return TheDisk().real->xFullPathname(TheDisk().real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return TheDisk().real->xRandomness(TheDisk().real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return TheDisk().real->xSleep(TheDisk().real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return TheDisk().real->xCurrentTime(TheDisk().real, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return TheDisk().real->xCurrentTimeInt64(TheDisk().real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return TheDisk().real->xGetLastError(TheDisk().real, size, out);
}

}  // namespace

// The books and the capacity are reset on each call, the registration happens once. Call it with
// no file open on this VFS: a file still open would count as 0 bytes until its next write or
// truncate.
void SmallDisk::Install() {
  Disk& disk = TheDisk();
  disk.sizes.clear();
  disk.capacity = std::numeric_limits<std::int64_t>::max();
  if (disk.real != nullptr) return;
  disk.real = sqlite3_vfs_find(nullptr);
  disk.vfs.iVersion = 2;
  // SQLite allocates this many bytes per file. They must cover our File and the real one behind
  // it, or File::Real() would point past the end of the allocation.
  disk.vfs.szOsFile = static_cast<int>(sizeof(File)) + disk.real->szOsFile;
  disk.vfs.mxPathname = disk.real->mxPathname;
  disk.vfs.zName = kVfsName;
  disk.vfs.xOpen = &Open;
  disk.vfs.xDelete = &Delete;
  disk.vfs.xAccess = &Access;
  disk.vfs.xFullPathname = &FullPathname;
  disk.vfs.xDlOpen = nullptr;
  disk.vfs.xRandomness = &Randomness;
  disk.vfs.xSleep = &Sleep;
  disk.vfs.xCurrentTime = &CurrentTime;
  disk.vfs.xGetLastError = &GetLastError;
  disk.vfs.xCurrentTimeInt64 = &CurrentTimeInt64;
  // The 0 means it does not become the default VFS, so only connections that name kVfsName are
  // limited.
  sqlite3_vfs_register(&disk.vfs, 0);
}

// The capacity may be set below what is in use: nothing is removed, but growth fails until enough
// space has been given back.
void SmallDisk::SetCapacity(std::int64_t bytes) { TheDisk().capacity = bytes; }

std::int64_t SmallDisk::Used() { return TheDisk().Used(); }

}  // namespace prefs_test
