#pragma once
// The triangles of the built-in meshes, in the sizes engine/render/PrimitiveMesh.h gives them. Shapes are
// faceted (one normal per face) so that lit low-poly scenery reads clearly. Every triangle winds so that
// cross(b - a, c - a) points out of the surface; the renderer picks its front-face rule from that.
//
// Sub-meshes: a box has three, one per face axis — 0: the +y/-y faces (u along x, v along z), 1: the +x/-x
// faces (u along z, v along y), 2: the +z/-z faces (u along x, v along y) — so a renderer with three materials
// can tile each pair of faces on its own; with fewer materials the renderer draws the rest with the first
// material. Every other primitive has one sub-mesh. Texture coordinates span 0..1 across each face.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace isles {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;
  engine::Vec4 color{1.0f};  // multiplies the material's colour; white on the built-in meshes
};

struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> subMeshes;
};

// The mesh of a built-in primitive; Custom gets the unit box (ProceduralMeshes.h builds the named ones).
MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh);

}  // namespace isles
