/*
 * Resolves a textual path to a scene node by recursive matching. FindScenarioNode tries the scene
 * roots first and falls back to a walk over the world's nodes. Match takes one node's name off the
 * front of the path and passes the remainder to LongestMatch for the children, which calls Match
 * again until the path is used up or nothing fits.
 */
#include "app/runner/ScenarioNodes.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"

namespace isles {
namespace {

// The rest of `path` after `name` and its "/", when `path` begins with the whole name.
bool Follows(std::string_view path, std::string_view name, std::string_view& rest) {
  if (name.empty() || path.size() < name.size() || path.substr(0, name.size()) != name) return false;
  if (path.size() == name.size()) {
    rest = {};
    return true;
  }
  if (path[name.size()] != '/') return false;
  rest = path.substr(name.size() + 1);
  // A trailing slash is no match: "Shop/" against "Shop" fails here. An empty rest on success
  // therefore means the path ends at this name, which Match relies on.
  return !rest.empty();
}

engine::SceneNode* Match(engine::SceneNode& node, std::string_view path);

// Among `count` candidates, the match through the one with the longest name.
template <class At>
engine::SceneNode* LongestMatch(std::size_t count, At at, std::string_view path) {
  engine::SceneNode* best = nullptr;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < count; ++i) {
    engine::SceneNode& candidate = at(i);
    // A name no longer than the current winner's cannot replace it, so its subtree is not
    // searched; of equally long names, the first that leads to a match stays.
    if (candidate.GetName().size() <= bestLength) continue;
    if (engine::SceneNode* found = Match(candidate, path)) {
      best = found;
      bestLength = candidate.GetName().size();
    }
  }
  return best;
}

engine::SceneNode* Match(engine::SceneNode& node, std::string_view path) {
  std::string_view rest;
  if (!node.IsActiveInHierarchy() || !Follows(path, node.GetName(), rest)) return nullptr;
  if (rest.empty()) return &node;
  return LongestMatch(
      node.GetChildCount(), [&](std::size_t i) -> engine::SceneNode& { return node.GetChild(i); }, rest);
}

}  // namespace

engine::SceneNode* FindScenarioNode(engine::World& world, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  if (engine::SceneNode* found = LongestMatch(
          world.GetRootCount(), [&](std::size_t i) -> engine::SceneNode& { return world.GetRoot(i); }, path))
    return found;
  engine::SceneNode* found = nullptr;
  world.WalkNodes(
      [&](engine::SceneNode& node) {
        // A hit does not end the walk, so this check keeps a later match from replacing the first.
        if (found == nullptr) found = Match(node, path);
      },
      false);
  return found;
}

}  // namespace isles
