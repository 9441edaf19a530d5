// The front end on a map of the game's full size: 8 islands with 160 trees, 48 rocks, 24 huts, 56 money
// piles (tiled boxes with three materials), 40 workers and 24 particle effects (528 renderers),
// under a HUD of 12 labels and 12 images. Prints the CPU cost of batching the frame, of building the UI's
// triangles, of mixing a second of audio and of laying out a label, each with heap allocations per call;
// and, with a GL context (a display, or SDL's offscreen driver with Mesa), the cost of a whole rendered frame
// with its draw calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/frontend/DrawBatches.h"
#include "app/frontend/FontAtlas.h"
#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/Renderer.h"
#include "app/frontend/SoundBank.h"
#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/TextLayout.h"
#include "app/frontend/UiPainter.h"
#include "app/frontend/VoiceMixer.h"
#include "app/frontend/Window.h"
#include "bench/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace {

using engine::PrimitiveMesh;
using engine::Vec2;
using engine::Vec3;

// Gives every texture name the same id, so DrawBatches::Build can run with no GL context and no
// image loaded. Two materials with different textures therefore look alike by id here.
class NoTextures : public isles::TextureIds {
 public:
  int TextureId(std::string_view) override { return 1; }
};

struct Map {
  engine::World world;

  Map() {
    engine::SceneNode& camera = world.CreateNode("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({20, 24, -16});
    camera.LookAt({20, 0, 8});
    camera.AddComponent<engine::Camera>();
    int n = 0;
    for (int island = 0; island < 8; ++island) {
      const Vec3 at(float(island % 4) * 22.0f, 0.0f, float(island / 4) * 22.0f);
      Shape(PrimitiveMesh::Cylinder, at - Vec3(0, 0.4f, 0), {18, 0.4f, 18}, {0.95f, 0.85f, 0.6f});
      Shape(PrimitiveMesh::Cylinder, at, {16, 0.1f, 16}, {0.5f, 0.8f, 0.35f});
      for (int t = 0; t < 20; ++t, ++n) {
        const Vec3 p = at + Vec3(std::cos(n * 2.4f) * 6.0f, 0, std::sin(n * 2.4f) * 6.0f);
        Shape(PrimitiveMesh::Cylinder, p + Vec3(0, 0.4f, 0), {0.3f, 0.4f, 0.3f}, {0.55f, 0.35f, 0.2f});
        Shape(PrimitiveMesh::Cone, p + Vec3(0, 1.5f, 0), {1.5f, 1.9f, 1.5f}, {0.25f, 0.65f, 0.3f});
      }
      for (int r = 0; r < 6; ++r)
        Shape(PrimitiveMesh::Sphere, at + Vec3(r - 3.0f, 0.3f, -4), {1, 0.7f, 1}, {0.6f, 0.6f, 0.65f});
      for (int h = 0; h < 3; ++h) {
        Shape(PrimitiveMesh::Box, at + Vec3(h * 3.0f - 3, 1, 3), {2.5f, 2, 2.5f}, {0.95f, 0.75f, 0.5f});
        Shape(PrimitiveMesh::Cone, at + Vec3(h * 3.0f - 3, 2.6f, 3), {3.4f, 1.2f, 3.4f}, {0.85f, 0.3f, 0.25f});
      }
      for (int m = 0; m < 7; ++m) {
        engine::MeshRenderer& pile =
            Shape(PrimitiveMesh::Box, at + Vec3(m - 3.0f, 0.3f, 0), {0.8f, 0.4f, 0.5f}, {1, 1, 1});
        pile.sharedMaterials.resize(3);
        for (const auto& material : pile.GetMaterials()) {
          material->SetMainTexture("money");
          material->SetMainTextureScale({float(m + 1), 2});
        }
      }
      for (int w = 0; w < 5; ++w)
        Shape(PrimitiveMesh::Capsule, at + Vec3(w - 2.0f, 1, -2), {0.7f, 0.5f, 0.7f}, {1, 0.55f, 0.2f});
      for (int e = 0; e < 3; ++e) {
        engine::SceneNode& node = world.CreateNode("Effect");
        node.SetPosition(at + Vec3(e * 2.0f, 1.5f, 0));
        auto& effect = node.AddComponent<engine::ParticleEffect>();
        effect.looping = true;
        effect.emissionRate = 20;
        effect.startLifetime = 1.0f;
      }
    }
    engine::SceneNode& hud = world.CreateNode("Hud");
    hud.AddComponent<engine::Canvas>();
    for (int i = 0; i < 12; ++i) {
      auto& image = world.CreateNode("Icon", &hud).AddComponent<engine::ImageElement>();
      image.sprite = i % 2 == 0 ? "coin" : "button";
      image.GetRectTransform().SetAnchoredPosition({float(i * 80 - 480), 800});
      auto& label = world.CreateNode("Label", &hud).AddComponent<engine::TextLabel>();
      label.text = std::to_string(1000 + i * 137);
      label.GetRectTransform().SetAnchoredPosition({float(i * 80 - 480), 700});
    }
    world.GetSystem<engine::UiSystem>().SetScreenSize({1080, 1920});
    world.Tick(1.0f / 60.0f);
  }

  engine::MeshRenderer& Shape(PrimitiveMesh mesh, Vec3 at, Vec3 scale, engine::Color color) {
    engine::SceneNode& node = world.CreateNode("Shape");
    node.SetPosition(at);
    node.SetLocalScale(scale);
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.GetMaterial().color = color;
    return renderer;
  }
  const std::vector<engine::MeshRenderer*>& Renderers() {
    return world.GetSystem<engine::RenderWorld>().Renderers();
  }
};

template <class F>
void Measure(benchmark::State& state, F&& once, int warmUp = 1) {
  for (int i = 0; i < warmUp; ++i) once();  // the first calls size the reused storage
  const long long before = bench::Allocations();
  for (auto _ : state) once();
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                     static_cast<double>(state.iterations()));
}

void BatchTheFullMap(benchmark::State& state) {
  Map map;
  isles::DrawBatches batches;
  NoTextures textures;
  isles::DrawBatches::View view;
  // The matrix product applies right to left: world to camera space first, then a 60 degree
  // projection of an upright picture. It is computed once because the camera never moves.
  view.camera = isles::Frustum(glm::perspective(glm::radians(60.0f), 0.56f, 0.3f, 1000.0f) *
                               map.world.FindComponent<engine::Camera>()->GetWorldToCameraMatrix());
  Measure(state, [&] { batches.Build(map.Renderers(), view, textures); });
  state.counters["renderers"] = static_cast<double>(map.Renderers().size());
  state.counters["batches"] = static_cast<double>(batches.Batches().size());
  state.counters["shadow batches"] = static_cast<double>(batches.ShadowBatches().size());
}
BENCHMARK(BatchTheFullMap);

void BuildTheHudTriangles(benchmark::State& state) {
  Map map;
  isles::SpriteAtlas sprites;
  isles::FontAtlas font;
  font.Load(isles::FontAtlas::DefaultFontPath());
  isles::UiPainter painter(sprites, font);
  std::vector<engine::UiDrawItem> items;
  isles::SpriteStream overlay, world;
  // The world's labels are shaded against the HUD's panels as seen by the map's camera.
  const engine::Mat4 viewProjection = glm::perspective(glm::radians(60.0f), 0.56f, 0.3f, 1000.0f) *
                                      map.world.FindComponent<engine::Camera>()->GetWorldToCameraMatrix();
  const engine::Vec2 screen = engine::UiSystem::ScreenPixels();
  Measure(state, [&] {
    items.clear();
    overlay.Clear();
    world.Clear();
    map.world.GetSystem<engine::UiSystem>().CollectDrawList(items);
    painter.Build(items, overlay, world, viewProjection, screen);
  });
  state.counters["vertices"] = static_cast<double>(overlay.Vertices().size());
}
BENCHMARK(BuildTheHudTriangles);

// The glyph atlas is baked when the window opens: its time is part of the wait for the first frame.
void BakeTheGlyphAtlas(benchmark::State& state) {
  Measure(state, [&] {
    isles::FontAtlas font;
    benchmark::DoNotOptimize(font.Load(isles::FontAtlas::DefaultFontPath()));
  });
}
BENCHMARK(BakeTheGlyphAtlas)->Unit(benchmark::kMillisecond);

void LayOutALabel(benchmark::State& state) {
  isles::FontAtlas font;
  font.Load(isles::FontAtlas::DefaultFontPath());
  // One layout object serves all calls, so the result is the cost of rebuilding a label, not of
  // creating a TextLayout.
  isles::TextLayout layout;
  Measure(state, [&] {
    layout.Build(font, {"Upgrade the sawmill to level 3", 36, engine::Alignment::MiddleCenter, true, {300, 120}});
  });
}
BENCHMARK(LayOutALabel);

void MixASecondOfSixteenVoices(benchmark::State& state) {
  isles::SoundBank bank;
  isles::VoiceMixer mixer(48000, isles::SoundBank::kSampleRate);
  std::vector<isles::MixInput> voices;
  const char* names[] = {"Walk", "Segway", "Coin", "Chop"};
  for (std::uint32_t i = 0; i < 16; ++i)
    voices.push_back({i + 1, &bank.Find(names[i % 4]), 0.5f, 1.0f + 0.04f * i, true, 0.0f});
  std::vector<float> out(800);  // one frame at 60 fps
  Measure(state, [&] {
    for (int frame = 0; frame < 60; ++frame) {
      mixer.SetVoices(voices);
      mixer.Mix(out.data(), static_cast<int>(out.size()));
    }
  });
}
BENCHMARK(MixASecondOfSixteenVoices);

void RenderTheFullMap(benchmark::State& state) {
  std::string why;
  if (!isles::Window::InitVideoOrOffscreen(&why)) {
    state.SkipWithError(("no GL: " + why).c_str());
    return;
  }
  isles::Window window;
  isles::Window::Options options;
  options.hidden = true;
  if (!window.Open(options)) {
    state.SkipWithError("no GL context");
    return;
  }
  Map map;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  {
    isles::Renderer renderer;
    renderer.Create();
    isles::OffscreenTarget target(width, height);
    isles::FrameResult result;
    Measure(
        state,
        [&] {
          if (state.range(2) != 0) map.world.Tick(1.0f / 60.0f);
          result = renderer.Render(map.world, width, height, {}, target.Framebuffer());
          isles::OffscreenTarget::Finish();  // the frame counts until the software renderer is done with it
        },
        120);  // two seconds of frames: the effects reach their steady particle counts
    state.counters["draw calls"] = result.drawCalls;
    state.counters["instances"] = result.instances;
  }
}
// Arguments: the picture's width and height, and whether the world is stepped between frames.
BENCHMARK(RenderTheFullMap)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
