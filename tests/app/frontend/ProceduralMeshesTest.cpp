// The meshes Custom renderers name by recipe: what a bad recipe reports, that an island's shore keeps to its
// walkable disc, and that every mesh the content names builds and fits the bounds it is culled by.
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

struct BadRecipe {
  const char* name;
  const char* says;  // part of the error
};

TEST(ProceduralMeshes, ABadRecipeBuildsNothingAndSaysWhatIsWrong) {
  const BadRecipe cases[] = {
      {"", "no kind"},
      {"Teapot:size=1", "no mesh kind 'Teapot'"},
      {"Island:radius", "not key=value"},
      {"Island:radius=12,wobbel=1", "unknown key 'wobbel'"},
      {"Island:radius=twelve", "not a number"},
      {"Island:radius=12,grass=green", "not a #rrggbb colour"},
      {"Island:radius=12,beach=14", "beach < radius"},
      {"Island:radius=12,bulge=40/30", "angle/halfWidth/metres"},
      {"Island:radius=12,bulge=40/x/2", "not a list of numbers"},
      {"Foam:radius=12,gaps=1.5", "gaps within"},
      {"Rock:rough=2", "rough within"},
  };
  for (const BadRecipe& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(isles::BuildProceduralMesh(c.name, error).has_value());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ProceduralMeshes, EveryKindBuildsClosedTrianglesFacingTheirNormals) {
  for (const char* name : {"Island:radius=12,seed=4,bulge=90/40/3,cliff=0/30", "Foam:radius=12,seed=4", "Rock:seed=2",
                           "Gull", "Island"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::optional<isles::MeshData> mesh = isles::BuildProceduralMesh(name, error);
    ASSERT_TRUE(mesh.has_value()) << error;
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->subMeshes.size(), 1u);
    EXPECT_EQ(mesh->subMeshes[0].indexCount, mesh->indices.size());
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const isles::MeshVertex& a = mesh->vertices[mesh->indices[i]];
      const isles::MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
      const isles::MeshVertex& c = mesh->vertices[mesh->indices[i + 2]];
      // The renderer culls by winding: the winding's normal must agree with the lit one.
      ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(ProceduralMeshes, AShoreNeverComesInsideItsRadiusAndEachHeadlandPushesItOut) {
  std::string error;
  std::optional<isles::MeshRecipe> recipe =
      isles::MeshRecipe::Parse("Island:radius=12,wobble=1,seed=9,bulge=180/30/4,cliff=0/40/1", error);
  ASSERT_TRUE(recipe.has_value()) << error;
  const std::optional<isles::IslandShape> shape = isles::IslandShape::FromRecipe(*recipe, error);
  ASSERT_TRUE(shape.has_value()) << error;
  for (float a = 0.0f; a < 360.0f; a += 1.0f) {
    const float r = shape->ShoreRadius(a);
    EXPECT_GE(r, 12.0f) << a;
    EXPECT_LE(r, shape->MaxShoreRadius()) << a;
  }
  EXPECT_NEAR(shape->ShoreRadius(0.0f), shape->ShoreRadius(360.0f), 1e-3f) << "the outline must close";
  EXPECT_GT(shape->ShoreRadius(180.0f), 16.0f);
  EXPECT_LT(shape->ShoreRadius(90.0f), 13.01f);
  EXPECT_FLOAT_EQ(shape->Cliffness(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(shape->Cliffness(180.0f), 0.0f);
  EXPECT_LT(shape->BeachWidth(0.0f), shape->BeachWidth(180.0f)) << "a cliff has no beach";
}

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

Vec3 ReadVec3(const nlohmann::json& j) { return Vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()); }

std::vector<CustomNode> ContentCustomNodes() {
  const std::filesystem::path content = std::filesystem::path(isles::build::kSourceDir) / "content";
  std::vector<CustomNode> nodes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    EXPECT_FALSE(doc.is_discarded()) << entry.path();
    CollectCustomNodes(doc, entry.path().filename().string(), nodes);
  }
  return nodes;
}

TEST(ProceduralMeshes, EveryMeshTheContentNamesBuildsAndFitsItsBounds) {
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

TEST(ProceduralMeshes, EveryIslandTheContentDrawsCoversTheGroundItWalksOn) {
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
