#pragma once
// PersistentNames: the game keeps its progress in the prefs store under keys made of node names — a
// storable's building chain and its own node's name, a site's name for its camera focus, a chest's or a
// rescuable's name, an island's number. Two objects that end up with one key share (and overwrite) each
// other's data, so a map must not have them. This walks a scene the way the game assembles it: the root
// building Floors makes from its first template (named after it), each site's building from its
// constructionPrefab (named after the site, owned by the site's building), recursively, and reports every
// key reached twice. The tree is the scene's detached nodes; nothing runs.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneNode;
}

namespace tools {

// One line per key used again: "<file>: duplicate persistent name 'KEY': first at A, again at B".
std::vector<std::string> DuplicatePersistentNames(const std::string& file,
                                                  const std::vector<std::unique_ptr<engine::SceneNode>>& roots);

}  // namespace tools
