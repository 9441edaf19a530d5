#include "app/runner/ReplayHashes.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <span>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "app/runner/GameSession.h"
#include "app/runner/ReplayFile.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/SceneryMotion.h"

namespace isles {
namespace {
namespace fs = std::filesystem;

// Not part of what a replay reproduces: the front end's own choice (F4), written between frames, and the
// wall-clock time of the last saved frame, which is the playback's own clock.
constexpr std::string_view kNotReplayedKeys[] = {"BatterySaver", kLastFrameClockKey};

std::uint64_t HashText(std::string_view text, std::uint64_t hash) {
  return Fnv1a64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), hash);
}

template <class T>
std::uint64_t HashValue(const T& value, std::uint64_t hash) {
  const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
  return Fnv1a64(bytes, hash);
}
}  // namespace

std::optional<std::uint64_t> ContentHash(const fs::path& root, std::string* error) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    if (error != nullptr) *error = "cannot read the content in " + root.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  std::uint64_t hash = Fnv1a64({});
  std::vector<std::uint8_t> bytes;
  for (const fs::path& file : files) {
    hash = HashText(fs::relative(file, root, ec).generic_string(), hash);
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      if (error != nullptr) *error = "cannot read " + file.string();
      return std::nullopt;
    }
    hash = HashValue(static_cast<std::uint64_t>(bytes.size()), hash);
    hash = Fnv1a64(bytes, hash);
  }
  return hash;
}

std::uint64_t StateHash(engine::World& world, const engine::SqlitePrefsStore& save) {
  std::uint64_t sum = 0;
  save.ForEachValue([&](const std::string& key, const engine::PrefsValue& value) {
    if (std::find(std::begin(kNotReplayedKeys), std::end(kNotReplayedKeys), key) != std::end(kNotReplayedKeys))
      return;
    std::uint64_t hash = HashText(key, Fnv1a64({}));
    hash = HashValue(static_cast<std::uint8_t>(value.index()), hash);
    if (const int* i = std::get_if<int>(&value))
      hash = HashValue(*i, hash);
    else if (const float* f = std::get_if<float>(&value))
      hash = HashValue(*f, hash);
    else
      hash = HashText(std::get<std::string>(value), hash);
    sum += hash;
  });
  std::uint64_t hash = HashValue(sum, Fnv1a64({}));
  // Where everything active stands, in tree order: walkers, carried stacks, rising buildings. Scenery the
  // window animates (gulls, surf) moves in the window only and is left out.
  world.WalkNodes(
      [&hash](const engine::SceneNode& node) {
        if (node.GetComponent<engine::SceneryMotion>() != nullptr) return;
        const engine::Vec3& at = node.GetLocalPosition();
        hash = HashValue(at.x, HashValue(at.y, HashValue(at.z, hash)));
      },
      false);
  return hash;
}

}  // namespace isles
