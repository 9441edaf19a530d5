#pragma once
// SignTitles: every build site whose pay-in point shows a sign (a canvas under the point) must say what it
// builds — a caption on the site (Constructor::info, "Sawmill", "Plank road") and, on the sign, something
// that shows it: a SiteTitle, or the point's own info label. A sign with a price and nothing else leaves the
// player guessing what the money buys. The scene is walked the way the game assembles it (Floors' root
// building, each site's building from its constructionPrefab); a pay-in point without a canvas (a road
// section's ghost slab) is no sign and needs no caption. Nothing runs.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneNode;
}

namespace tools {

// One line per untitled sign: "<file>: site sign without a title at <where>: <what is missing>".
std::vector<std::string> UntitledSiteSigns(const std::string& file,
                                           const std::vector<std::unique_ptr<engine::SceneNode>>& roots);

}  // namespace tools
