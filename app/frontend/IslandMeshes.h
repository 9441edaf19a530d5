#pragma once
// The ground of an island and the foam on its shore, built from an IslandShape (see there for the keys).
//
// "Island": one vertex-coloured mesh from the centre out to the open sea — grass with a low lip over the sand,
// the beach (rock where the shore is a cliff), the wet slope into the water, the shallows fading from
// turquoise to the sea's blue, and a skirt sloping away under the sea plane. The sand lies at local y = 0, the
// walking height; the grass stands `lip` above it. Keys besides the shape's: grass, sand, rock, shallow, sea
// (colours), lip, slope (metres of wet sand), shallows (metres of shallow water).
//
// "Foam": a broken white band just off the shore at water level, meant to breathe in and out (SceneryMotion
// Pulse) so that it laps at the sand. Keys besides the shape's: offset (from the shore), width, colour, gaps
// (the share of the band left open, 0..0.9).
#include <optional>
#include <string>

#include "app/frontend/MeshRecipe.h"
#include "app/frontend/PrimitiveGeometry.h"

namespace isles {

// The height of the shallows' surface and of the foam, in the island's local space.
inline constexpr float kShallowsLevel = -0.52f;

std::optional<MeshData> BuildIslandGround(MeshRecipe& recipe, std::string& error);
std::optional<MeshData> BuildShoreFoam(MeshRecipe& recipe, std::string& error);

}  // namespace isles
