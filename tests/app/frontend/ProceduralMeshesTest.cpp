// The meshes Custom renderers name by recipe: what a bad recipe reports, that every kind builds triangles the
// renderer shows, and that an island's shore keeps to its radius.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/IslandShape.h"
#include "app/frontend/MeshRecipe.h"
#include "app/frontend/ProceduralMeshes.h"

namespace {

using engine::Vec3;

struct BadRecipe {
  const char* name;
  const char* says;  // part of the error
};

// Each row breaks one rule of the recipe text or its ranges. The error is matched by a fragment,
// so the wording around it can change without touching the table.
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
    // Fresh for each case, so that text from an earlier failure cannot satisfy the search below.
    std::string error;
    EXPECT_FALSE(isles::BuildProceduralMesh(c.name, error).has_value());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ProceduralMeshes, EveryKindBuildsClosedTrianglesFacingTheirNormals) {
  // The last two names carry no settings, so they also check that a kind's defaults alone give a
  // valid mesh.
  for (const char* name : {"Island:radius=12,seed=4,bulge=90/40/3,cliff=0/30", "Foam:radius=12,seed=4",
                           "Rock:seed=2", "Gull", "Island"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::optional<isles::MeshData> mesh = isles::BuildProceduralMesh(name, error);
    ASSERT_TRUE(mesh.has_value()) << error;
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->subMeshes.size(), 1u);
    // The single submesh must span the whole index list; a smaller count would leave triangles out
    // of it.
    EXPECT_EQ(mesh->subMeshes[0].indexCount, mesh->indices.size());
    // Only the first corner's normal is compared. The strict greater than zero also rejects
    // triangles without area, because their cross product is zero.
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const isles::MeshVertex& a = mesh->vertices[mesh->indices[i]];
      const isles::MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
      const isles::MeshVertex& c = mesh->vertices[mesh->indices[i + 2]];
      // The renderer culls by winding: the winding's normal must agree with the lit one.
      ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
          << "triangle " << i / 3;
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
  // Samples whole degrees from 0 to 359; the step of 1 is exact in float, so no error builds up.
  // 360 is left to the closing check after the loop.
  for (float a = 0.0f; a < 360.0f; a += 1.0f) {
    const float r = shape->ShoreRadius(a);
    EXPECT_GE(r, 12.0f) << a;
    EXPECT_LE(r, shape->MaxShoreRadius()) << a;
  }
  EXPECT_NEAR(shape->ShoreRadius(0.0f), shape->ShoreRadius(360.0f), 1e-3f) << "the outline must close";
  // The bulge reads as angle, half width and metres, so at its middle the shore must lie beyond 12
  // + 4 = 16.
  EXPECT_GT(shape->ShoreRadius(180.0f), 16.0f);
  // 90 degrees is far outside the bulge, which spans 150 to 210, so only the wobble of 1 can add
  // to the radius: 12 + 1 = 13, with 0.01 for rounding.
  EXPECT_LT(shape->ShoreRadius(90.0f), 13.01f);
  EXPECT_FLOAT_EQ(shape->Cliffness(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(shape->Cliffness(180.0f), 0.0f);
  EXPECT_LT(shape->BeachWidth(0.0f), shape->BeachWidth(180.0f)) << "a cliff has no beach";
}

}  // namespace
