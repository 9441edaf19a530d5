#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The holder writes its id right after taking the lock; a contender that looks in between waits this long.
constexpr int kHolderWaitSteps = 20;
constexpr useconds_t kHolderWaitStepMicros = 5000;

long ReadHolder(int fd) {
  for (int step = 0; step < kHolderWaitSteps; ++step) {
    char text[32] = {};
    const ssize_t length = pread(fd, text, sizeof text - 1, 0);
    const long pid = length > 0 ? std::strtol(text, nullptr, 10) : 0;
    if (pid > 0) return pid;
    usleep(kHolderWaitStepMicros);
  }
  return 0;
}

int OpenLockFile(const std::filesystem::path& file, bool create) {
  if (create) {
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EROFS && errno != EACCES && errno != EPERM)) return fd;
  }
  // A read-only folder: an old lock file there can still be locked (flock needs no write access).
  return open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

std::filesystem::path SaveLock::LockFileFor(const std::filesystem::path& save) {
  std::filesystem::path file = save;
  file += ".lock";
  return file;
}

std::string SaveLock::InUseMessage(const std::filesystem::path& save, long holder) {
  const std::string process = holder > 0 ? "process " + std::to_string(holder) : "process id not known yet";
  return "the save " + save.string() + " is in use by another game (" + process + ")";
}

SaveLock::Attempt SaveLock::Acquire(const std::filesystem::path& save) {
  std::error_code ec;
  if (save.has_parent_path()) std::filesystem::create_directories(save.parent_path(), ec);
  Attempt attempt;
  const int fd = OpenLockFile(LockFileFor(save), true);
  if (fd < 0) {
    attempt.lock.emplace(SaveLock(-1));
    return attempt;
  }
  // A few tries: a command checking whether the save is in use holds a shared lock for a moment.
  bool locked = false;
  for (int step = 0; step < kHolderWaitSteps && !locked; ++step) {
    locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked) usleep(kHolderWaitStepMicros);
  }
  if (!locked) {
    attempt.holder = ReadHolder(fd);
    close(fd);
    return attempt;
  }
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  attempt.lock.emplace(SaveLock(fd));
  return attempt;
}

std::optional<long> SaveLock::Holder(const std::filesystem::path& save) {
  const int fd = OpenLockFile(LockFileFor(save), false);
  if (fd < 0) return std::nullopt;
  std::optional<long> holder;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) holder = ReadHolder(fd);
  close(fd);  // releases the shared lock, if taken
  return holder;
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine
