#pragma once
// ProceduralMeshes: the meshes a Custom mesh renderer names, built from the recipe in its `meshName`
// ("Kind:key=value,...", MeshRecipe.h). Kinds:
//   Island, Foam  — an island's ground and its surf (IslandMeshes.h);
//   Rock          — a faceted boulder about 1 m across: seed, rough (0..0.6), height (y scale), colour;
//   Gull          — a sea bird, 1.1 m across the wings, nose along +z: body, wing, tip (colours).
// Every mesh is vertex-coloured, so a white material shows it as built and a coloured one tints it.
#include <optional>
#include <string>
#include <string_view>

#include "app/frontend/PrimitiveGeometry.h"

namespace isles {

// The mesh `name` describes, or nothing with the reason in `error` (an unknown kind, a malformed or unknown
// key, a value out of range).
std::optional<MeshData> BuildProceduralMesh(std::string_view name, std::string& error);

}  // namespace isles
