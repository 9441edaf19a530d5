#pragma once
// SceneRenderer: the lit 3D pass. Mesh batches are drawn instanced with one directional light (soft
// wrap-around diffuse), a sky/ground ambient, percentage-closer filtered shadows from a shadow map fitted
// to what the camera sees, and distance fog into the water colour. Opaque batches write depth; blended ones
// (transparent materials and the late render queues) test it only, in the order DrawBatches gives.
#include "app/frontend/DrawBatches.h"
#include "app/frontend/GlProgram.h"
#include "app/frontend/GpuMeshes.h"
#include "engine/core/Math.h"

namespace isles {

class TextureCache;

struct SceneLighting {
  engine::Vec3 toSun = glm::normalize(engine::Vec3(-0.35f, 0.85f, -0.45f));  // world direction towards the light
  engine::Vec3 sunColor{1.0f, 0.96f, 0.88f};
  engine::Vec3 skyColor{0.62f, 0.72f, 0.86f};
  engine::Vec3 groundColor{0.42f, 0.38f, 0.34f};
  engine::Vec3 fogColor{0.33f, 0.66f, 0.84f};  // the water, which is also the clear colour
  float fogStart = 90.0f;
  float fogEnd = 320.0f;
  float shadowDistance = 70.0f;  // metres from the camera that get shadows
};

struct SceneView {
  engine::Mat4 view{1.0f};
  engine::Mat4 projection{1.0f};
  engine::Vec3 cameraPosition{0.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

class SceneRenderer {
 public:
  static constexpr int kShadowSize = 1024;

  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Create();
  // The meshes the batches may name: built-in and custom ones.
  MeshIds& Meshes() { return meshes_; }

  // The light's view-projection covering the camera's view up to the shadow distance.
  static engine::Mat4 LightMatrix(const SceneView& view, const SceneLighting& lighting);

  // Both passes; returns the draw calls made.
  int Draw(const DrawBatches& batches, const SceneView& view, const engine::Mat4& lightMatrix,
           const SceneLighting& lighting, TextureCache& textures, GLuint targetFramebuffer, int width, int height);

 private:
  GlProgram lit_;
  GlProgram depth_;
  GpuMeshes meshes_;
  GLuint shadowFbo_ = 0;
  GLuint shadowMap_ = 0;
};

}  // namespace isles
