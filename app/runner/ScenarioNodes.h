#pragma once
// How a scenario names a node (click, walk_to node, the node: and products: fields): a path of child names
// from a scene root ("Canvas/Shop/Buy"); when no scene root starts it, from a node anywhere whose name starts
// it (tree order), which makes a plain name match anywhere. Active nodes only.
//
// A node's name may itself hold "/" — a popup's root is named after its template path, such as
// "templates/ui/UpgradesPopupTarn" — so a path is not split blindly: at each level every child whose name
// the rest of the path begins with (up to a "/" or the end) is tried, longest name first.
#include <string_view>

namespace engine {
class SceneNode;
class World;
}  // namespace engine

namespace isles {

engine::SceneNode* FindScenarioNode(engine::World& world, std::string_view path);

}  // namespace isles
