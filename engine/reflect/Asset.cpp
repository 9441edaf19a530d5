/*
 * Names an asset after the part of its path behind the last slash.
 */
#include "engine/reflect/Asset.h"

namespace engine {

void Asset::SetPath(std::string path) {
  const std::size_t slash = path.find_last_of('/');
  // Must come before `path` is moved from.
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  path_ = std::move(path);
}

}  // namespace engine
