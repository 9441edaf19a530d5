/*
 * Loads a small scene from JSON text and checks that render components and a material arrive with
 * the values written there. The material's text goes into the resource cache first, and the scene
 * refers to it by its key. The loader builds the nodes in the test world, where the test finds
 * them by path and reads their components.
 */
#include <gtest/gtest.h>

#include "engine/data/LoadResult.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Vec2;
using engine::Vec3;

class RenderContentTest : public testkit::WorldFixture {
 protected:
  // The scene data names component types as strings, so the render types are registered before a
  // test loads anything.
  RenderContentTest() { engine::TypeRegistry::Global().Use(&engine::RegisterRenderTypes); }
};

TEST_F(RenderContentTest, RenderersAndTheirMaterialsLoadFromSceneData) {
  auto& cache = World().GetSystem<engine::ResourceCache>();
  // Provided before the scene is loaded, under the same key that the Tile renderer lists in its
  // materials.
  cache.ProvideText("materials/Money", R"({"type": "Material", "fields": {
      "color": "#00FF00", "renderQueue": 2450, "transparent": true,
      "textures": [{"property": "_BaseMap", "texture": "note", "scale": [4, 2]}],
      "floats": [{"property": "_Vignette", "value": 0.4}]}})");
  const engine::LoadResult result = engine::SceneLoader::LoadText(World(), R"({"nodes": [
    {"name": "Tile", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Plane", "materials": ["materials/Money", null]}},
      {"type": "ParticleEffect", "fields": {"playOnAwake": false, "looping": true, "shape": "Sphere",
                                            "startColor": [1, 0.5, 0]}},
      {"type": "Trail", "fields": {"time": 0.25, "emitting": false}}]},
    {"name": "Rock", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Custom", "meshName": "rock_a",
                                          "customBounds": {"center": [0, 1, 0], "extents": [1, 1, 1]}}}]}
  ]})",
                                                                  "tiles.json");
  ASSERT_TRUE(result) << result.Message();

  auto* tile = World().FindByPath("Tile")->GetComponent<MeshRenderer>();
  // The null after the material still takes a slot, so later materials would keep their index.
  ASSERT_EQ(tile->sharedMaterials.size(), 2u);
  const Material* money = tile->sharedMaterials[0].Get();
  ASSERT_NE(money, nullptr);
  // The JSON holds no name; the material is called after the last part of its key.
  EXPECT_EQ(money->GetName(), "Money");
  EXPECT_EQ(money->renderQueue, 2450);
  EXPECT_TRUE(money->transparent);
  EXPECT_EQ(money->GetMainTexture(), "note");
  // The data sets these on "_BaseMap", which the main texture getters read.
  EXPECT_EQ(money->GetMainTextureScale(), Vec2(4, 2));
  EXPECT_FLOAT_EQ(money->GetFloat("_Vignette", 0.0f), 0.4f);
  EXPECT_FLOAT_EQ(money->GetFloat("_Saturation", 1.0f), 1.0f) << "a float never set reads as the default";
  EXPECT_EQ(tile->GetLocalBounds().Size(), Vec3(10, 0, 10));
  auto* effect = World().FindByPath("Tile")->GetComponent<engine::ParticleEffect>();
  // playOnAwake is false in the data, so the effect stays idle after loading even though looping
  // is on.
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(effect->looping);
  EXPECT_EQ(effect->shape, engine::ParticleEffect::Shape::Sphere);
  EXPECT_FALSE(World().FindByPath("Tile")->GetComponent<engine::Trail>()->IsPlaying());

  auto* rock = World().FindByPath("Rock")->GetComponent<MeshRenderer>();
  // Centre (0, 1, 0) less extents (1, 1, 1) gives this corner, which shows that the data's extents
  // are half sizes.
  EXPECT_EQ(rock->GetLocalBounds().Min(), Vec3(-1, 0, -1));
}

}  // namespace
