#pragma once
// GameObjectExtensions: operations on a whole node subtree.
namespace engine {
class SceneNode;
}

namespace isles {

class GameObjectExtensions {
 public:
  GameObjectExtensions() = delete;

  // The collision and rendering layer of `node` and every descendant.
  static void SetRecursiveLayer(engine::SceneNode& node, int layer);
};

}  // namespace isles
