// The meshes the content names by recipe, as the front end would build them: each builds, fits the bounds it
// is culled by, and every island drawn so covers the ground it walks on. A program of its own, apart from the
// front end's drawing tests: it opens no window and loads no GL driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "app/frontend/IslandShape.h"
#include "app/frontend/MeshRecipe.h"
#include "app/frontend/ProceduralMeshes.h"

namespace {

using engine::Vec3;

// A node of the content that draws a mesh by recipe, with the walkable disc it may carry.
struct CustomNode {
  std::string file;
  nlohmann::json renderer;  // the MeshRenderer's fields
  float discRadius = 0.0f;  // its NavSurface's, 0 when none
};

void CollectCustomNodes(const nlohmann::json& j, const std::string& file, std::vector<CustomNode>& out) {
  if (j.is_object()) {
    if (j.contains("components") && j.at("components").is_array()) {
      CustomNode node{file, {}, 0.0f};
      for (const nlohmann::json& c : j.at("components")) {
        if (!c.contains("fields")) continue;
        const nlohmann::json& fields = c.at("fields");
        if (c.value("type", "") == "MeshRenderer" && fields.contains("meshName")) node.renderer = fields;
        if (c.value("type", "") == "NavSurface") node.discRadius = fields.value("discRadius", 0.0f);
      }
      if (!node.renderer.is_null()) out.push_back(node);
    }
    for (const auto& [key, value] : j.items()) CollectCustomNodes(value, file, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectCustomNodes(value, file, out);
  }
}

Vec3 ReadVec3(const nlohmann::json& j) {
  return Vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}

std::vector<CustomNode> ContentCustomNodes() {
  const std::filesystem::path content = std::filesystem::path(isles::build::kSourceDir) / "content";
  std::vector<CustomNode> nodes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc =
        nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    EXPECT_FALSE(doc.is_discarded()) << entry.path();
    CollectCustomNodes(doc, entry.path().filename().string(), nodes);
  }
  return nodes;
}

TEST(ContentMeshes, EveryMeshTheContentNamesBuildsAndFitsItsBounds) {
  const std::vector<CustomNode> nodes = ContentCustomNodes();
  ASSERT_FALSE(nodes.empty()) << "the scan no longer sees the content's custom meshes";
  for (const CustomNode& node : nodes) {
    const std::string name = node.renderer.at("meshName").get<std::string>();
    SCOPED_TRACE(node.file + ": " + name);
    std::string error;
    const std::optional<isles::MeshData> mesh = isles::BuildProceduralMesh(name, error);
    ASSERT_TRUE(mesh.has_value()) << error;
    ASSERT_TRUE(node.renderer.contains("customBounds")) << "a custom mesh is culled by its bounds; give them";
    const Vec3 centre = ReadVec3(node.renderer.at("customBounds").at("center"));
    const Vec3 extents = ReadVec3(node.renderer.at("customBounds").at("extents"));
    Vec3 lo(1e9f), hi(-1e9f);
    for (const isles::MeshVertex& v : mesh->vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    const Vec3 slack(0.01f);
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(lo + slack, centre - extents)) &&
                glm::all(glm::lessThanEqual(hi - slack, centre + extents)))
        << "the mesh spans " << lo.x << "," << lo.y << "," << lo.z << " .. " << hi.x << "," << hi.y << "," << hi.z;
    const Vec3 fit = glm::max(glm::abs(lo - centre), glm::abs(hi - centre));
    // Loose bounds cost culling: the box should not be much larger than the mesh.
    EXPECT_LT(glm::length(extents), glm::length(fit) * 1.1f + 0.25f)
        << "bounds far larger than the mesh; it needs extents of about " << fit.x << "," << fit.y << "," << fit.z;
  }
}

TEST(ContentMeshes, EveryIslandTheContentDrawsCoversTheGroundItWalksOn) {
  int islands = 0;
  for (const CustomNode& node : ContentCustomNodes()) {
    const std::string name = node.renderer.at("meshName").get<std::string>();
    std::string error;
    std::optional<isles::MeshRecipe> recipe = isles::MeshRecipe::Parse(name, error);
    if (!recipe || recipe->Kind() != "Island") continue;
    SCOPED_TRACE(node.file + ": " + name);
    ++islands;
    ASSERT_GT(node.discRadius, 0.0f) << "an island drawn by recipe walks as the disc its NavSurface gives";
    const std::optional<isles::IslandShape> shape = isles::IslandShape::FromRecipe(*recipe, error);
    ASSERT_TRUE(shape.has_value()) << error;
    // The bake walks a 24-sided polygon in the disc: its corners must lie on drawn sand, not in the water,
    // and the shore must not stand far out from where the shore walls stop the player.
    EXPECT_GE(shape->radius, node.discRadius - 0.1f);
    EXPECT_LE(shape->radius, node.discRadius + 0.6f);
  }
  EXPECT_GE(islands, 5) << "every island of the map is drawn by recipe";
}

}  // namespace
