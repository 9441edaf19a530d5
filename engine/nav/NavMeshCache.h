#pragma once
// Private to engine/nav: the cache file of one built mesh. A small header (magic, format, content hash, size,
// checksum of the data) followed by the Detour tile data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The tile data when `file` holds a sound cache of `contentHash`. A missing file is silent; a file that is
// damaged or belongs to other inputs is logged.
std::optional<std::vector<std::uint8_t>> ReadNavMeshCache(const std::filesystem::path& file,
                                                          std::uint64_t contentHash);

// Writes through a temporary file and a rename, so that a crash never leaves half a file under the real name.
bool WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t contentHash,
                       std::span<const std::uint8_t> data);

}  // namespace engine
