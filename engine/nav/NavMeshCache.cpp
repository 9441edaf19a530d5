/*
 * Stores one mesh's tile data behind a 32-byte header and reads it back. The reader makes its
 * cheap checks before the costly ones and returns nothing at the first that fails, which leaves
 * the caller to rebuild. The writer fills a temporary file and renames it over the real one.
 */
#include "engine/nav/NavMeshCache.h"

#include <unistd.h>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'I', 'N', 'A', 'V'};
constexpr std::uint32_t kFormat = 1;

// Written to disk as raw memory in the machine's byte order, so a change to its fields needs a new
// kFormat.
struct Header {
  char magic[4];
  std::uint32_t format;
  std::uint64_t contentHash;
  std::uint64_t dataSize;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

std::uint64_t Checksum(std::span<const std::uint8_t> data) {
  NavHash hash;
  hash.Bytes(data.data(), data.size());
  return hash.Get();
}

void Ignore(const std::filesystem::path& file, const char* why) {
  Log::Warning("nav", "ignoring navigation cache " + file.string() + ": " + why + "; rebuilding");
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadNavMeshCache(const std::filesystem::path& file,
                                                          std::uint64_t contentHash) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Ignore(file, "cannot be opened");
    return std::nullopt;
  }
  const auto fileSize = std::filesystem::file_size(file, error);
  Header header{};
  if (error || fileSize < sizeof(Header) || !in.read(reinterpret_cast<char*>(&header), sizeof(Header))) {
    Ignore(file, "too short");
    return std::nullopt;
  }
  if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.format != kFormat) {
    Ignore(file, "not a navigation cache of this format");
    return std::nullopt;
  }
  if (header.contentHash != contentHash) {
    Ignore(file, "made from other inputs");
    return std::nullopt;
  }
  // The size check above keeps this subtraction from wrapping below zero. Comparing before the
  // allocation stops a damaged dataSize from asking for a huge buffer: a 1032-byte file must claim
  // 1000.
  if (header.dataSize != fileSize - sizeof(Header)) {
    Ignore(file, "truncated or padded");
    return std::nullopt;
  }
  std::vector<std::uint8_t> data(header.dataSize);
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
    Ignore(file, "unreadable");
    return std::nullopt;
  }
  if (Checksum(data) != header.checksum) {
    Ignore(file, "damaged (checksum mismatch)");
    return std::nullopt;
  }
  return data;
}

bool WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t contentHash,
                       std::span<const std::uint8_t> data) {
  std::error_code error;
  // A failure here is not tested: without the folder the stream cannot open, and the check after
  // the writes reports it.
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid());  // several processes may share a cache folder
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.format = kFormat;
    header.contentHash = contentHash;
    header.dataSize = data.size();
    header.checksum = Checksum(data);
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushed before the test so that a failure to write buffered bytes, as on a full disk, shows
    // up here. Leaving the block closes the file before the rename.
    out.flush();
    if (!out) {
      Log::Warning("nav", "could not write navigation cache " + temporary.string());
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // The temporary file sits in the same folder, so the rename swaps whole files and replaces an
  // older cache.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::Warning("nav", "could not write navigation cache " + file.string() + ": " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace engine
