/*
 * Measures a node's meshes by walking its subtree and growing one shared box, and hands the
 * clearing of children to the node's world.
 */
#include "framework/core/TransformExtensions.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace isles {

namespace {
void GrowByMeshes(const engine::SceneNode& node, const engine::Mat4& worldToT, engine::Bounds& box) {
  if (const auto* mesh = node.GetComponent<engine::MeshRenderer>()) {
    const engine::Bounds own = mesh->GetLocalBounds();
    // Maps mesh space to world space, then into the space of the measured root, which stays the
    // same through the recursion.
    const engine::Mat4 nodeToT = worldToT * node.GetLocalToWorld();
    box.Encapsulate(engine::Vec3(nodeToT * engine::Vec4(own.Min(), 1.0f)));
    box.Encapsulate(engine::Vec3(nodeToT * engine::Vec4(own.Max(), 1.0f)));
  }
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) GrowByMeshes(node.GetChild(i), worldToT, box);
}
}  // namespace

engine::Bounds TransformExtensions::GetLocalBoundsForObject(const engine::SceneNode& t) {
  // A mesh spanning y 1 to 2 therefore gives a box from y 0 to 2.
  engine::Bounds box;  // centre and size 0: the origin is always inside
  GrowByMeshes(t, t.GetWorldToLocal(), box);
  return box;
}

void TransformExtensions::DestroyAllChildren(engine::SceneNode& node) {
  // A node outside any world keeps its children.
  if (engine::World* world = node.GetWorld()) world->DestroyAllChildren(node);
}

void TransformExtensions::DestroyAllChildrenImmediate(engine::SceneNode& node) { DestroyAllChildren(node); }

}  // namespace isles
