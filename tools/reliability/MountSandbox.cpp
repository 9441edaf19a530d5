/*
 * Gives the process a private mount namespace, in which a tmpfs can be mounted and then turned
 * read-only. EnterPrivateMounts comes first: it gives an ordinary user the right to mount and
 * stops mounts from spreading outside.
 */
#include "MountSandbox.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace reliability {
namespace {

bool WriteProcFile(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // The kernel accepts or refuses the text when it is written, so the buffer must go out before
  // the stream is tested.
  out.flush();
  return static_cast<bool>(out);
}

bool Failed(const std::string& what, std::string* why) {
  *why = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool EnterPrivateMounts(std::string* why) {
  // Read before unshare: in a new user namespace these ids stay unmapped until the maps are
  // written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return Failed("cannot make a mount namespace", why);
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failed("cannot make a user and mount namespace", why);
    // An unprivileged process must deny setgroups before it may write gid_map. For uid 1000 the
    // map "0 1000 1" makes that one user root inside.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      *why = "cannot map this user into the new namespace";
      return false;
    }
  }
  // Nothing mounted here may reach the machine's own mounts.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Failed("cannot make the mounts private", why);
  return true;
}

bool MountSmallDisk(const std::filesystem::path& folder, long bytes, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string size = "size=" + std::to_string(bytes) + ",mode=0755";
  if (mount("isles-drill", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
    return Failed("cannot mount a tmpfs", why);
  return true;
}

bool MakeReadOnly(const std::filesystem::path& folder, std::string* why) {
  // A remount replaces the flags, so nosuid and nodev are given again.
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
    return Failed("cannot make the tmpfs read-only", why);
  return true;
}

}  // namespace reliability
