// The UI model at the size of the game's largest screen: a HUD plus an open upgrade popup of 20 rows, each a
// row layout of an icon, three labels, five stars and three buttons (about 300 elements, 41 layout groups).
// Prints the cost of the frame's UI pass at rest, while the popup's panel slides, and while it is resized
// (every layout redone), of a hit test and of collecting the draw list, with heap allocations per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace {

using engine::RectTransform;
using engine::SceneNode;
using engine::Vec2;

constexpr int kRows = 20;
constexpr int kStars = 5;

// Each benchmark call builds its own Scene, so a moved or resized panel never carries over into
// another measurement. A row makes 17 rects, 16 of them with an image or text (the Stars holder
// has neither). Twenty rows, the panel and six HUD items make 327 graphics.
struct Scene {
  engine::World world;
  engine::UiSystem* ui = nullptr;
  RectTransform* panel = nullptr;

  Scene() {
    ui = &world.GetSystem<engine::UiSystem>();
    ui->SetScreenSize({1080, 1920});
    SceneNode& hud = world.CreateNode("Hud");
    hud.AddComponent<engine::Canvas>();
    for (int i = 0; i < 6; ++i) Image(Element("HudItem" + std::to_string(i), hud, {0, 1}, {200, 80}));

    SceneNode& popup = world.CreateNode("Popup");
    popup.AddComponent<engine::Canvas>().sortingOrder = 1;
    panel = &Element("Panel", popup, {0.5f, 0.5f}, {1000, 1600});
    Image(*panel);
    panel->GetNode().AddComponent<engine::VerticalLayoutGroup>().SetSpacing(10);
    for (int r = 0; r < kRows; ++r) {
      RectTransform& row = Element("Row" + std::to_string(r), panel->GetNode(), {0, 1}, {0, 0});
      // Rows are created with size zero and equal flexible weights, so their height has to come
      // from the panel's vertical group.
      row.GetNode().AddComponent<engine::LayoutElement>().SetFlexibleHeight(1);
      row.GetNode().AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(4);
      Image(row);
      Image(Element("Icon", row.GetNode(), {0, 1}, {60, 60}));
      for (int t = 0; t < 3; ++t) Text(Element("Text" + std::to_string(t), row.GetNode(), {0, 1}, {100, 40}));
      RectTransform& stars = Element("Stars", row.GetNode(), {0, 1}, {200, 40});
      stars.GetNode().AddComponent<engine::HorizontalLayoutGroup>();
      for (int s = 0; s < kStars; ++s) Image(Element("Star", stars.GetNode(), {0, 1}, {40, 40}));
      for (int b = 0; b < 3; ++b) {
        RectTransform& button = Element("Button" + std::to_string(b), row.GetNode(), {0, 1}, {120, 60});
        button.GetNode().AddComponent<engine::LayoutElement>().SetFlexibleWidth(1);
        Image(button);
        button.GetNode().AddComponent<engine::Button>();
        Text(Element("Label", button.GetNode(), {0.5f, 0.5f}, {100, 40}));
      }
    }
    // One frame before measuring settles the new layouts, so the benchmarks do not pay for the
    // scene's first pass.
    world.Tick(1.0f / 60.0f);
  }

  // Both anchors are the same point, so the size delta is the element's own size and not an offset
  // from its parent's size.
  RectTransform& Element(const std::string& name, SceneNode& parent, Vec2 anchor, Vec2 size) {
    SceneNode& node = world.CreateNode(name, &parent);
    RectTransform& rect = node.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    return rect;
  }
  static void Image(RectTransform& rect) { rect.GetNode().AddComponent<engine::ImageElement>(); }
  static void Text(RectTransform& rect) { rect.GetNode().AddComponent<engine::TextLabel>().text = "1.2K"; }
};

// Runs `once` per iteration and averages its allocations: 2,000 over 1,000 iterations report 2.
// The counter is read right around the call, so allocations made elsewhere are left out, while the
// two reads themselves are part of the measured time.
template <class F>
void Measure(benchmark::State& state, F&& once) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    once();
    allocations += bench::Allocations() - before;
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Nothing changes between calls, so this is the cost of a pass over a scene that is already laid
// out.
void UiPassAtRest(benchmark::State& state) {
  Scene scene;
  Measure(state, [&] { scene.ui->RebuildLayouts(); });
}
BENCHMARK(UiPassAtRest);

void UiPassWhileThePanelSlides(benchmark::State& state) {
  Scene scene;
  float y = 0.0f;
  Measure(state, [&] {
    // Climbs by 1 to 501, then jumps to -500. The value differs from the last one on every call,
    // so the panel really moves each time.
    y = y > 500.0f ? -500.0f : y + 1.0f;
    scene.panel->SetAnchoredPosition({0, y});
    scene.ui->RebuildLayouts();
  });
}
BENCHMARK(UiPassWhileThePanelSlides);

void UiPassWhileThePanelResizes(benchmark::State& state) {
  Scene scene;
  float height = 1600.0f;
  Measure(state, [&] {
    // Runs up to 1701 and restarts at 1500, never repeating the previous height, so each pass
    // meets a changed panel size.
    height = height > 1700.0f ? 1500.0f : height + 1.0f;
    scene.panel->SetSizeDelta({1000, height});
    scene.ui->RebuildLayouts();
  });
}
BENCHMARK(UiPassWhileThePanelResizes);

void WorldFrameWithTheUi(benchmark::State& state) {
  Scene scene;
  // Ticks the whole world, so the difference from UiPassAtRest is what the rest of the frame
  // costs.
  Measure(state, [&] { scene.world.Tick(1.0f / 60.0f); });
}
BENCHMARK(WorldFrameWithTheUi);

void HitTest(benchmark::State& state) {
  Scene scene;
  // The centred 1000 x 1600 panel covers x 40 to 1040 and y 160 to 1760 on this screen, so the
  // point lies inside the popup.
  Measure(state, [&] { benchmark::DoNotOptimize(scene.ui->HitTest({900, 1000})); });
}
BENCHMARK(HitTest);

void CollectDrawList(benchmark::State& state) {
  Scene scene;
  std::vector<engine::UiDrawItem> items;
  // This unmeasured call grows `items` to its full size. The clear() in the loop keeps that
  // capacity, so the vector need not grow again while allocations are counted.
  scene.ui->CollectDrawList(items);
  state.counters["items"] = static_cast<double>(items.size());
  Measure(state, [&] {
    items.clear();
    scene.ui->CollectDrawList(items);
  });
}
BENCHMARK(CollectDrawList);

}  // namespace

BENCHMARK_MAIN();
