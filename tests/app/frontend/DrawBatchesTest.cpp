/*
 * Checks how scene renderers are grouped into instanced draw batches, and which of them reach the
 * camera and shadow passes. Each test puts renderers into a fixture world, and Build hands the
 * world's renderer list, a view and a fake texture table to DrawBatches. The tests then read the
 * batches, where each batch names a run of the shared instance array by first index and count.
 * Where batch order is not what a test is about, it searches, sums or sorts instead of relying on
 * positions.
 */
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "app/frontend/DrawBatches.h"
#include "engine/core/SceneNode.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::PrimitiveMesh;
using engine::Vec3;
using isles::DrawBatch;
using isles::DrawBatches;

// Numbers texture names from 1 in the order they are first asked for, which leaves 0 free to mean
// "no texture" in the checks below. The map also records which names were requested.
class FakeTextures : public isles::TextureIds {
 public:
  int TextureId(std::string_view name) override {
    // The new id is worked out before the insertion, so the first name gets 0 + 1 = 1. For a known
    // name emplace changes nothing and the stored id is returned.
    auto [it, added] = ids.emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
  }
  std::unordered_map<std::string, int> ids;
};

class DrawBatchesTest : public testkit::WorldFixture {
 protected:
  // Returns the renderer so that a test can go on to change its material or node before calling
  // Build.
  engine::MeshRenderer& Renderer(PrimitiveMesh mesh, Vec3 at, engine::Color color = {}) {
    engine::SceneNode& node = CreateNode("Thing");
    node.SetPosition(at);
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.GetMaterial().color = color;
    return renderer;
  }
  // The default view is expected to cull nothing, so tests that are not about the camera can place
  // renderers freely.
  void Build(DrawBatches::View view = {}) {
    batches.Build(World().GetSystem<engine::RenderWorld>().Renderers(), view, textures);
  }

  FakeTextures textures;
  DrawBatches batches;
};

TEST_F(DrawBatchesTest, RenderersOfOneMeshShareOneBatchWhateverTheirColours) {
  Renderer(PrimitiveMesh::Box, {0, 0, 0}, {1, 0, 0, 1});
  Renderer(PrimitiveMesh::Box, {2, 0, 0}, {0, 1, 0, 1});
  Renderer(PrimitiveMesh::Box, {4, 0, 0}, {0, 0, 1, 1});
  Renderer(PrimitiveMesh::Sphere, {6, 0, 0});
  Build();

  ASSERT_EQ(batches.Batches().size(), 2u);
  // Either mesh may come first here, so the box batch is picked by its mesh.
  const DrawBatch& boxes =
      batches.Batches()[0].mesh == PrimitiveMesh::Box ? batches.Batches()[0] : batches.Batches()[1];
  EXPECT_EQ(boxes.instanceCount, 3u);
  std::vector<float> reds;
  for (std::uint32_t i = 0; i < boxes.instanceCount; ++i)
    reds.push_back(batches.Instances()[boxes.firstInstance + i].color.r);
  // The reds are 1, 0 and 0 in some order. One colour shared by the whole batch would give a count
  // of 3 or 0.
  EXPECT_EQ(std::count(reds.begin(), reds.end(), 1.0f), 1) << "each instance keeps its own colour";
}

TEST_F(DrawBatchesTest, ATextureOrABlendingMaterialSplitsABatch) {
  Renderer(PrimitiveMesh::Box, {0, 0, 0});
  Renderer(PrimitiveMesh::Box, {1, 0, 0}).GetMaterial().SetMainTexture("money");
  Renderer(PrimitiveMesh::Box, {2, 0, 0}).GetMaterial().SetMainTexture("money");
  Renderer(PrimitiveMesh::Box, {3, 0, 0}).GetMaterial().transparent = true;
  Build();

  // Four boxes make three batches: one plain, one with both "money" boxes and one blended.
  ASSERT_EQ(batches.Batches().size(), 3u);
  int textured = 0, blended = 0;
  for (const DrawBatch& b : batches.Batches()) {
    if (b.texture != 0) textured += static_cast<int>(b.instanceCount);
    if (b.blended) blended += static_cast<int>(b.instanceCount);
  }
  EXPECT_EQ(textured, 2);
  EXPECT_EQ(blended, 1);
  // Only "money" was looked up, so the boxes without a texture never ask for an id.
  EXPECT_EQ(textures.ids.size(), 1u);
}

TEST_F(DrawBatchesTest, TilingTravelsWithEachInstance) {
  auto& renderer = Renderer(PrimitiveMesh::Box, {0, 0, 0});
  renderer.GetMaterial().SetMainTexture("money");
  renderer.GetMaterial().SetMainTextureScale({3, 2});
  renderer.GetMaterial().SetMainTextureOffset({0.5f, 0.25f});
  Build();

  ASSERT_EQ(batches.Instances().size(), 1u);
  // The scale travels in x and y, the offset in z and w.
  EXPECT_EQ(batches.Instances()[0].uvTransform, engine::Vec4(3, 2, 0.5f, 0.25f));
}

// The renderers are created in neither queue nor depth order, so creation order cannot pass for
// sorting: the cylinder, made last, must come first, and the spheres at z 1, 9 and 5 must be
// reordered.
TEST_F(DrawBatchesTest, BatchesComeInQueueOrderWithBlendedInstancesFarToNear) {
  Renderer(PrimitiveMesh::Sphere, {0, 0, 1}).GetMaterial().renderQueue = engine::Material::kTransparentQueue;
  Renderer(PrimitiveMesh::Sphere, {0, 0, 9}).GetMaterial().renderQueue = engine::Material::kTransparentQueue;
  Renderer(PrimitiveMesh::Sphere, {0, 0, 5}).GetMaterial().renderQueue = engine::Material::kTransparentQueue;
  Renderer(PrimitiveMesh::Box, {0, 0, 0}).GetMaterial().renderQueue = 2001;  // a masked renderer, after its mask
  Renderer(PrimitiveMesh::Cylinder, {0, 0, 0});                              // the mask's own queue
  DrawBatches::View view;
  // From z = -10 the spheres at z 9, 5 and 1 are 19, 15 and 11 away, so far to near means falling
  // z.
  view.cameraPosition = Vec3(0, 0, -10);
  Build(view);

  ASSERT_EQ(batches.Batches().size(), 3u);
  EXPECT_EQ(batches.Batches()[0].mesh, PrimitiveMesh::Cylinder);
  EXPECT_EQ(batches.Batches()[1].mesh, PrimitiveMesh::Box);
  const DrawBatch& blended = batches.Batches()[2];
  EXPECT_TRUE(blended.blended) << "a transparent queue blends even when the material does not say so";
  ASSERT_EQ(blended.instanceCount, 3u);
  std::vector<float> depths;
  // Column 3 of the model matrix is the translation, so its z is where the sphere stands.
  for (std::uint32_t i = 0; i < 3; ++i) depths.push_back(batches.Instances()[blended.firstInstance + i].model[3].z);
  EXPECT_EQ(depths, (std::vector<float>{9, 5, 1}));
}

TEST_F(DrawBatchesTest, ABoxWithThreeMaterialsDrawsEachFacePairWithItsOwn) {
  auto& tile = Renderer(PrimitiveMesh::Box, {0, 0, 0});
  tile.sharedMaterials.resize(3);
  // One material per slot has to come back, since slots 1 and 2 are dereferenced next although
  // resize only made room for them.
  const auto& materials = tile.GetMaterials();
  materials[1]->SetMainTexture("money");
  // Materials 0 and 2 differ only in tiling, which is carried per instance and splits nothing.
  // Three batches therefore show that the face pair itself separates them.
  materials[2]->SetMainTextureScale({4, 1});
  Build();

  ASSERT_EQ(batches.Batches().size(), 3u);
  std::vector<int> subMeshes;
  for (const DrawBatch& b : batches.Batches()) subMeshes.push_back(b.subMesh);
  std::sort(subMeshes.begin(), subMeshes.end());
  EXPECT_EQ(subMeshes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(batches.ShadowBatches().size(), 1u) << "the shadow pass draws the box once";
}

TEST_F(DrawBatchesTest, WhatTheCameraCannotSeeIsLeftOutButStillCastsItsShadow) {
  Renderer(PrimitiveMesh::Box, {0, 0, 10});
  Renderer(PrimitiveMesh::Box, {0, 0, -10});  // behind the camera
  DrawBatches::View view;
  // The camera stands at the origin and looks along +z, so the box at z = 10 lies between the near
  // plane at 0.3 and the far plane at 100, and the one at z = -10 lies behind it.
  const engine::Mat4 look = glm::lookAt(engine::Vec3(0), engine::Vec3(0, 0, 1), engine::Vec3(0, 1, 0));
  view.camera = isles::Frustum(glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * look);
  Build(view);

  ASSERT_EQ(batches.Instances().size(), 1u);
  EXPECT_EQ(batches.Instances()[0].model[3].z, 10.0f);
  ASSERT_EQ(batches.ShadowBatches().size(), 1u);
  // Two instances here against one in Instances() means that the shadow pass keeps its instances
  // apart from the camera's.
  EXPECT_EQ(batches.ShadowBatches()[0].instanceCount, 2u);
}

TEST_F(DrawBatchesTest, BlendedRenderersCastNoShadow) {
  Renderer(PrimitiveMesh::Box, {0, 0, 0}).GetMaterial().transparent = true;
  Build();
  EXPECT_EQ(batches.Batches().size(), 1u);
  EXPECT_TRUE(batches.ShadowBatches().empty());
}

TEST_F(DrawBatchesTest, ACustomMeshStandsInAsABoxOfItsBoundsAndAnEmptyOneIsSkipped) {
  auto& custom = Renderer(PrimitiveMesh::Custom, {1, 0, 0});
  custom.customBounds = engine::Bounds{{0, 1, 0}, {2, 1, 0.5f}};
  // This one keeps its default, empty bounds and must add no instance.
  Renderer(PrimitiveMesh::Custom, {5, 0, 0});
  Build();

  ASSERT_EQ(batches.Instances().size(), 1u);
  const engine::Mat4& m = batches.Instances()[0].model;
  // The node's position plus the centre of the bounds: (1, 0, 0) + (0, 1, 0).
  EXPECT_EQ(Vec3(m[3]), Vec3(1, 1, 0));
  // The bounds hold half sizes, so (2, 1, 0.5) becomes a box scaled by (4, 2, 1).
  EXPECT_EQ(Vec3(m[0][0], m[1][1], m[2][2]), Vec3(4, 2, 1));
}

// A negative scale on an odd number of axes reverses the winding of the triangles. Scale (-1, 1,
// 1) multiplies to -1 and is mirrored; (-1, -1, 1) multiplies to +1 and stays with the plain box.
TEST_F(DrawBatchesTest, MirroredRenderersGetTheirOwnBatchSoTheirFacesAreNotCulledInsideOut) {
  Renderer(PrimitiveMesh::Box, {0, 0, 0});
  Renderer(PrimitiveMesh::Box, {2, 0, 0}).GetNode().SetLocalScale({-1, 1, 1});
  Renderer(PrimitiveMesh::Box, {4, 0, 0}).GetNode().SetLocalScale({-1, -1, 1});  // two flips: not mirrored
  Build();

  ASSERT_EQ(batches.Batches().size(), 2u);
  int mirrored = 0;
  for (const DrawBatch& b : batches.Batches())
    if (b.mirrored) mirrored += static_cast<int>(b.instanceCount);
  EXPECT_EQ(mirrored, 1);
  // Mirroring does not split the shadow pass.
  EXPECT_EQ(batches.ShadowBatches().size(), 1u);
}

TEST_F(DrawBatchesTest, ARendererWithoutMaterialsIsOpaqueWhite) {
  // Built by hand because Renderer() reaches for a material to set its colour.
  engine::SceneNode& node = CreateNode("Plain");
  node.AddComponent<engine::MeshRenderer>().mesh = PrimitiveMesh::Capsule;
  Build();

  ASSERT_EQ(batches.Batches().size(), 1u);
  EXPECT_FALSE(batches.Batches()[0].blended);
  EXPECT_EQ(batches.Instances()[0].color, engine::Vec4(1.0f));
}

// Each Build must replace the previous result: if instances piled up, the second call would leave
// three instead of two. The last call also shows that an inactive node drops out.
TEST_F(DrawBatchesTest, RebuildingFollowsTheSceneAsItChanges) {
  auto& a = Renderer(PrimitiveMesh::Box, {0, 0, 0});
  Build();
  ASSERT_EQ(batches.Instances().size(), 1u);

  a.GetNode().SetPosition({3, 0, 0});
  Renderer(PrimitiveMesh::Box, {6, 0, 0});
  Build();
  ASSERT_EQ(batches.Instances().size(), 2u);
  a.GetNode().SetActive(false);
  Build();
  ASSERT_EQ(batches.Instances().size(), 1u);
  EXPECT_EQ(batches.Instances()[0].model[3].x, 6.0f);
}

}  // namespace
