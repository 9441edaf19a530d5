#pragma once
// The built-in meshes and their local bounds. Sizes follow the common game-engine primitives, all centred on
// the origin: a unit box and a sphere of diameter 1; a cylinder and a capsule 2 high and 1 wide along y; a
// cone 1 high and 1 wide along y, apex up; a plane of 10 x 10 in xz facing +y; a quad of 1 x 1 in xy facing -z.
// `Custom` names a mesh asset the front end draws; its bounds come with the renderer's data.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/Bounds.h"

namespace engine {

enum class PrimitiveMesh : std::uint8_t { Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad, Custom };

// The local bounds of a built-in mesh; a zero box for Custom.
Bounds PrimitiveBounds(PrimitiveMesh mesh);

std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

}  // namespace engine
