/*
 * Walks the node's subtree and puts the same layer on each node visited.
 */
#include "framework/core/GameObjectExtensions.h"

#include "engine/core/SceneNode.h"

namespace isles {

void GameObjectExtensions::SetRecursiveLayer(engine::SceneNode& node, int layer) {
  node.Walk([layer](engine::SceneNode& n) { n.SetLayer(layer); });
}

}  // namespace isles
