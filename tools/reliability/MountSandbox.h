#pragma once
// Private mounts for the drills that need a file system of their own (a read-only medium, a small disk):
// the drill process moves into mount namespaces of its own (and a user namespace where it is not root), so
// that what it mounts is seen by it and the games it starts, and by nothing else on the machine; the mounts
// end with the process. Where the kernel or the container forbids this, the drills skip those cases.
#include <filesystem>
#include <string>

namespace reliability {

// Once per process, before any thread starts; false and `why` when it cannot be done here.
bool EnterPrivateMounts(std::string* why);
// A tmpfs of `bytes` at `folder` (made when missing).
bool MountSmallDisk(const std::filesystem::path& folder, long bytes, std::string* why);
// Makes the mount at `folder` read-only.
bool MakeReadOnly(const std::filesystem::path& folder, std::string* why);

}  // namespace reliability
