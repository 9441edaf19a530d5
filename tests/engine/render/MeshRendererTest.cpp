/*
 * Checks what a mesh renderer reports and owns: its bounds in local and world space, and the
 * materials it copies from shared ones on request. Further tests cover the texture properties of a
 * material and the render world's list of renderers as components are disabled, nodes deactivated
 * and nodes destroyed.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Bounds;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::Vec2;
using engine::Vec3;

class MeshRendererTest : public testkit::WorldFixture {};

struct BoundsCase {
  PrimitiveMesh mesh;
  Vec3 size;
};

TEST_F(MeshRendererTest, EachPrimitiveHasItsOwnCentredBounds) {
  // Sizes are full edge lengths, not half extents. Cylinder and capsule are two units high, and
  // plane and quad have no thickness on one axis.
  const BoundsCase cases[] = {
      {PrimitiveMesh::Box, {1, 1, 1}},      {PrimitiveMesh::Sphere, {1, 1, 1}},  {PrimitiveMesh::Cone, {1, 1, 1}},
      {PrimitiveMesh::Cylinder, {1, 2, 1}}, {PrimitiveMesh::Capsule, {1, 2, 1}}, {PrimitiveMesh::Plane, {10, 0, 10}},
      {PrimitiveMesh::Quad, {1, 1, 0}},
  };
  for (const BoundsCase& c : cases) {
    auto& renderer = CreateNode(std::string(engine::PrimitiveMeshName(c.mesh))).AddComponent<MeshRenderer>();
    renderer.mesh = c.mesh;
    const Bounds b = renderer.GetLocalBounds();
    EXPECT_EQ(b.center, Vec3(0.0f)) << engine::PrimitiveMeshName(c.mesh);
    EXPECT_EQ(b.Size(), c.size) << engine::PrimitiveMeshName(c.mesh);
    // The name must convert back to the same enum value, so that two primitives cannot share a
    // name.
    EXPECT_EQ(engine::PrimitiveMeshFromName(engine::PrimitiveMeshName(c.mesh)), c.mesh);
  }
}

TEST_F(MeshRendererTest, ACustomMeshUsesTheBoundsItsDataGives) {
  auto& renderer = CreateNode("Rock").AddComponent<MeshRenderer>();
  renderer.mesh = PrimitiveMesh::Custom;
  renderer.meshName = "rock_a";
  // The centre follows from the corners: y lies halfway between 0 and 3, at 1.5, while x and z
  // cancel out to 0.
  renderer.customBounds = Bounds::FromMinMax(Vec3(-1, 0, -1), Vec3(1, 3, 1));
  EXPECT_EQ(renderer.GetLocalBounds().center, Vec3(0, 1.5f, 0));
}

TEST_F(MeshRendererTest, WorldBoundsEncloseTheMovedTurnedAndScaledBox) {
  auto& node = CreateNode("Crate");
  node.SetPosition(Vec3(10, 0, 0));
  // A quarter turn about y swaps the x and z extents. The scaled size (2, 1, 4) therefore becomes
  // (4, 1, 2) in the world, and the position moves only the centre.
  node.SetEulerAngles(Vec3(0, 90, 0));
  node.SetLocalScale(Vec3(2, 1, 4));
  auto& renderer = node.AddComponent<MeshRenderer>();
  const Bounds world = renderer.GetWorldBounds();
  EXPECT_NEAR(world.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(world.Size().x, 4.0f, 1e-5f);  // the z extent, turned onto x
  EXPECT_NEAR(world.Size().y, 1.0f, 1e-5f);
  EXPECT_NEAR(world.Size().z, 2.0f, 1e-5f);
}

TEST_F(MeshRendererTest, GetMaterialCopiesTheSharedMaterialOnceAndLeavesTheAssetAlone) {
  Material asset;
  asset.SetName("Money");
  asset.color = {0, 1, 0, 1};
  asset.renderQueue = 2500;
  asset.SetMainTexture("note");
  auto& first = CreateNode("Tile A").AddComponent<MeshRenderer>();
  auto& second = CreateNode("Tile B").AddComponent<MeshRenderer>();
  first.sharedMaterials = {&asset};
  second.sharedMaterials = {&asset};

  // The first call makes the renderer's own copy; the changes that follow must reach neither the
  // asset nor the second renderer, which shares it.
  Material& own = first.GetMaterial();
  own.SetMainTextureScale({3, 4});
  own.renderQueue = asset.renderQueue + 1;

  // Asking again returns the same object, so a reference kept from an earlier call still refers to
  // the material in use.
  EXPECT_EQ(&first.GetMaterial(), &own);
  EXPECT_EQ(own.GetMainTexture(), "note");
  EXPECT_EQ(own.color, asset.color);
  EXPECT_EQ(asset.GetMainTextureScale(), Vec2(1, 1));
  EXPECT_EQ(asset.renderQueue, 2500);
  EXPECT_EQ(second.sharedMaterials[0].Get(), &asset);

  // The copy goes with its renderer.
  engine::Ref<Material> kept = &own;
  World().DestroyImmediate(first.GetNode());
  EXPECT_FALSE(kept);
}

TEST_F(MeshRendererTest, AllMaterialsOfARendererCanBeItsOwn) {
  auto& renderer = CreateNode("Tile").AddComponent<MeshRenderer>();
  Material top, side;
  // The empty third slot is deliberate: GetMaterials must give a usable material there too, so
  // that callers need not check for null.
  renderer.sharedMaterials = {&top, &side, nullptr};
  const auto& own = renderer.GetMaterials();
  ASSERT_EQ(own.size(), 3u);
  for (const auto& m : own) {
    ASSERT_TRUE(m);
    EXPECT_NE(m.Get(), &top);
    EXPECT_NE(m.Get(), &side);
  }
  EXPECT_EQ(&renderer.GetMaterials(), &own);
  // GetMaterial and the first slot of GetMaterials are one object, so changes made through either
  // show in the other.
  EXPECT_EQ(own[0].Get(), &renderer.GetMaterial());
}

// "_BaseMap" and "_MainTex" name the same entry, which takes its scale from one call and its
// offset from the other. With "_DetailMap" that makes two entries; reading "_Unset" gives the
// default scale (1, 1) and adds none.
TEST_F(MeshRendererTest, TexturePropertiesKeepTheirTilingAndTheMainTextureHasTwoNames) {
  Material m;
  m.SetTextureScale("_BaseMap", {5, 2});
  m.SetTextureOffset("_MainTex", {0.5f, 0});
  m.SetTextureScale("_DetailMap", {8, 8});
  EXPECT_EQ(m.GetMainTextureScale(), Vec2(5, 2));
  EXPECT_EQ(m.GetMainTextureOffset(), Vec2(0.5f, 0));
  EXPECT_EQ(m.GetTextureScale("_DetailMap"), Vec2(8, 8));
  EXPECT_EQ(m.GetTextureScale("_Unset"), Vec2(1, 1));
  EXPECT_EQ(m.GetTextures().size(), 2u);
}

TEST_F(MeshRendererTest, TheRenderWorldListsEnabledRenderersOnActiveNodes) {
  auto& world = World().GetSystem<engine::RenderWorld>();
  auto& a = CreateNode("A").AddComponent<MeshRenderer>();
  auto& b = CreateNode("B").AddComponent<MeshRenderer>();
  auto& c = CreateNode("C").AddComponent<MeshRenderer>();
  EXPECT_EQ(world.Renderers().size(), 3u);
  a.SetEnabled(false);
  // a drops out through its component and b through its node, leaving c. When b's node is
  // activated again, b returns without any change to the component.
  b.GetNode().SetActive(false);
  ASSERT_EQ(world.Renderers().size(), 1u);
  EXPECT_EQ(world.Renderers()[0], &c);
  World().DestroyImmediate(c.GetNode());
  EXPECT_TRUE(world.Renderers().empty());
  b.GetNode().SetActive(true);
  EXPECT_EQ(world.Renderers().size(), 1u);
}

}  // namespace
