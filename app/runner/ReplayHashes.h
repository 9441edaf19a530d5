#pragma once
// The digests a replay is checked with: the content it was recorded on, and the state of a running game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class SqlitePrefsStore;
class World;
}  // namespace engine

namespace isles {

// Every file under `root` (names relative to it and their bytes, in name order). nullopt and `error` when
// the folder cannot be read.
std::optional<std::uint64_t> ContentHash(const std::filesystem::path& root, std::string* error);

// The values the world would save (in any order: entries are hashed alone and summed) and where every active
// node stands. The window's own settings (the battery saver) are not game state and are left out. Allocates
// nothing; a walk of the scene, so about once a second, not every frame.
std::uint64_t StateHash(engine::World& world, const engine::SqlitePrefsStore& save);

}  // namespace isles
