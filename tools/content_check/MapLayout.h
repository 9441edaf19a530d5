#pragma once
// MapLayout: where the player meets the map. A scene is assembled the way the game builds it, every site's
// building in place (Floors' root building, each site's constructionPrefab under its site, recursively), and
// its interaction points — the trigger volumes the player stands in: transfer points and sellers, pay-in
// points, upgrade pads, money piles, the Segway pick-up, chests — are checked:
//  - no two of them overlap (standing in one would run the other too), unless they never stand at the same
//    time (a site's pay-in point and the building that replaces it);
//  - none lies in a solid collider (one that is not walkable ground) or off the walkable ground; a road's
//    pay-in point may lie across the wall its own site takes away, when that wall cuts it in two: the player
//    stands in it on the wall's near side (away from the site), so only that part must be on the ground and
//    free of solids, and a point with no part on that side is unreachable;
//  - none inside a site's building (or in a stall of the root building) lies behind that building's centre as
//    the main camera looks, where the building hides it;
// and every world-space canvas, placed as the game places it (a Billboard turns with the main camera; the
// floating-text template stands at its own pose), must read left to right, neither mirrored nor turned.
// The tree is a detached copy; nothing runs.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneNode;
}

namespace tools {

// One line per problem, "<file>: ...", naming the nodes by their paths in the assembled map.
std::vector<std::string> LayoutProblems(const std::string& file,
                                        const std::vector<std::unique_ptr<engine::SceneNode>>& roots);

}  // namespace tools
