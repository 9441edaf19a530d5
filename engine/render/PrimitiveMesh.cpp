/*
 * Gives the built-in meshes their local boxes and converts between mesh values and names.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>

namespace engine {
namespace {
// Indexed by the enum's value in both directions, so the order must match PrimitiveMesh.
constexpr std::array<std::string_view, 8> kNames = {"Box",     "Cylinder", "Cone", "Sphere",
                                                    "Capsule", "Plane",    "Quad", "Custom"};
}  // namespace

Bounds PrimitiveBounds(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Cone: return {Vec3(0.0f), Vec3(0.5f)};
    // These are half sizes: 1 wide and 2 tall.
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule: return {Vec3(0.0f), Vec3(0.5f, 1.0f, 0.5f)};
    case PrimitiveMesh::Plane: return {Vec3(0.0f), Vec3(5.0f, 0.0f, 5.0f)};
    case PrimitiveMesh::Quad: return {Vec3(0.0f), Vec3(0.5f, 0.5f, 0.0f)};
    // A custom mesh has no fixed size here and gets an empty box at the origin.
    case PrimitiveMesh::Custom: break;
  }
  return {};
}

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) { return kNames[static_cast<std::size_t>(mesh)]; }

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PrimitiveMesh>(i);
  }
  // Accepted as input only; PrimitiveMeshName gives "Box" back.
  if (name == "Cube") return PrimitiveMesh::Box;
  return std::nullopt;
}

}  // namespace engine
