// Loading a scene of 5,000 nodes and 20,000 components from JSON text: the whole load (parse, check, build,
// attach, Awake), the parse alone, and the same node count made of template instances. Prints the time and
// the peak heap growth during one load (bytes live at the worst moment, minus those live before).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/TypeRegistry.h"

// --- heap accounting: every allocation carries its size in front of it ---------------------------------------
namespace {
// Counts the bytes callers asked for; the header and malloc's own overhead are left out.
long long gLiveBytes = 0;
// Only ever grows in operator new, so LoadOnce has to set it back to the live count before each
// load; otherwise an earlier, higher peak would be reported.
long long gPeakBytes = 0;
// Wider than the size_t it stores, so that the pointer handed out stays on the 16-byte boundary
// malloc's block starts on.
constexpr std::size_t kHeader = 16;
}  // namespace

void* operator new(std::size_t bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = bytes;
  gLiveBytes += static_cast<long long>(bytes);
  if (gLiveBytes > gPeakBytes) gPeakBytes = gLiveBytes;
  return block + kHeader;
}
// The array forms go through the single-object forms, so both kinds carry the same header and
// share one count.
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void operator delete(void* p) noexcept {
  // Deleting null must do nothing; without this return the header would be looked for 16 bytes
  // before address zero.
  if (p == nullptr) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  // The plain delete is told no size, so it is read back from the header, which has to happen
  // before the block is freed.
  gLiveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}
void operator delete[](void* p) noexcept { operator delete(p); }
// The size passed in is ignored, because the header already holds the one that was counted.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 49;  // 100 * (1 + 49) = 5,000 nodes, 4 components each

struct Spinner : engine::Component {
  float speed = 0;
  engine::Vec3 axis{0, 1, 0};
};
struct Badge : engine::Component {
  std::string label;
  int count = 0;
  bool shown = false;
};
// Both references are written in the JSON as node paths, so loading a Link makes the loader
// resolve two paths per node.
struct Link : engine::Component {
  engine::Ref<engine::SceneNode> target;
  engine::Ref<Spinner> spinner;
};
struct Route : engine::Component {
  std::vector<engine::Vec3> points;
  engine::AnimationCurve ease;
};

void RegisterBenchTypes(engine::TypeRegistry& types) {
  types.ComponentClass<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("axis", &Spinner::axis);
  types.ComponentClass<Badge>("Badge")
      .Field("label", &Badge::label)
      .Field("count", &Badge::count)
      .Field("shown", &Badge::shown);
  types.ComponentClass<Link>("Link").Field("target", &Link::target).Field("spinner", &Link::spinner);
  types.ComponentClass<Route>("Route").Field("points", &Route::points).Field("ease", &Route::ease);
}

// Builds the four-component JSON array of one node. `path` is the node's own path, which its Link
// uses for the spinner; `sibling` is the node its Link targets. With i = 3 the Spinner gets speed
// 3.5, the Badge the label "badge 3" and count 3, and the Route the middle point [1, 0, 3].
std::string Components(const std::string& path, const std::string& sibling, int i) {
  const std::string n = std::to_string(i);
  return R"([{"type": "Spinner", "fields": {"speed": )" + n + R"(.5, "axis": [0, 1, 0]}},
    {"type": "Badge", "fields": {"label": "badge )" +
         n + R"(", "count": )" + n + R"(, "shown": true}},
    {"type": "Link", "fields": {"target": ")" +
         sibling + R"(", "spinner": ")" + path + R"("}},
    {"type": "Route", "fields": {"points": [[0, 0, 0], [1, 0, )" +
         n + R"(], [2, 1, 0]],
                                 "ease": [[0, 0, 0, 0], [1, 1, 0, 0]]}}])";
}

// Each root targets its first child: R7 links to R7/C0.
std::string PlainScene() {
  std::string text = R"({"nodes": [)";
  for (int r = 0; r < kRoots; ++r) {
    const std::string root = "R" + std::to_string(r);
    if (r > 0) text += ",";
    text += R"({"name": ")" + root + R"(", "transform": {"position": [)" + std::to_string(r) +
            R"(, 0, 0], "rotation": [0, 45, 0]}, "components": )" + Components(root, root + "/C0", r) +
            R"(, "children": [)";
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      const std::string child = "C" + std::to_string(c);
      if (c > 0) text += ",";
      // The children's links form a ring: C0 targets C1, and the last one, C48, targets C0, since
      // (48 + 1) % 49 is 0. Every target is therefore a node that exists.
      text += R"({"name": ")" + child + R"(", "components": )" +
              Components(root + "/" + child, root + "/C" + std::to_string((c + 1) % kChildrenPerRoot), c) + "}";
    }
    text += "]}";
  }
  return text + "]}";
}

// Five nodes per instance of a template; 1,000 instances, each with one override.
std::string InstanceTemplate() {
  // Paths inside the template start at its own root name, Unit, while the instances are called U0
  // to U999.
  std::string text = R"({"name": "Unit", "components": )" + Components("Unit", "Unit/A", 1) + R"(, "children": [)";
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += ",";
    text += std::string(R"({"name": ")") + names[i] + R"(", "components": )" +
            Components(std::string("Unit/") + names[i], "Unit", i) + "}";
  }
  return text + "]}";
}

// 1,000 instances of 5 nodes with 4 components each come to 5,000 nodes and 20,000 components, the
// same as PlainScene. The override replaces the Badge count of node B, which the template sets to
// 1: instance 7 changes it to 7.
std::string InstanceScene() {
  std::string text = R"({"nodes": [)";
  for (int i = 0; i < 1000; ++i) {
    if (i > 0) text += ",";
    text += R"({"template": "templates/Unit", "name": "U)" + std::to_string(i) +
            R"(", "overrides": [{"node": "B", "component": "Badge", "fields": {"count": )" + std::to_string(i) +
            "}}]}";
  }
  return text + "]}";
}

// Each iteration loads into a new world. Building that world and tearing it down happen with the
// timer paused, so the time covers the load itself.
void LoadOnce(benchmark::State& state, const std::string& text, bool provideTemplate) {
  engine::TypeRegistry::Global().Use(&RegisterBenchTypes);
  long long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    // Provided again for every iteration because the cache belongs to the world, and the world is
    // new each time.
    if (provideTemplate) world->GetSystem<engine::ResourceCache>().ProvideText("templates/Unit", InstanceTemplate());
    // Taken after the world and the template text exist, so neither counts towards the growth.
    // With 10 MB live here and a peak of 60 MB, the load is charged 50 MB.
    const long long before = gLiveBytes;
    gPeakBytes = gLiveBytes;
    state.ResumeTiming();

    engine::LoadResult result = engine::SceneLoader::LoadText(*world, text, "bench");

    state.PauseTiming();
    if (!result.Ok()) state.SkipWithError(result.Message().c_str());
    // Keeps the worst load of the run, not the last one or an average.
    peak = std::max(peak, gPeakBytes - before);
    world.reset();
    state.ResumeTiming();
  }
  // Fixed figures that hold for both scene texts; a change to the node counts above has to be made
  // here too.
  state.counters["nodes"] = 5000;
  state.counters["components"] = 20000;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["json_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}

void BM_LoadScene(benchmark::State& state) {
  // Static, so the text is built once even though the library may call this function several times
  // while it settles on an iteration count.
  static const std::string text = PlainScene();
  LoadOnce(state, text, false);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_LoadSceneOfTemplateInstances(benchmark::State& state) {
  static const std::string text = InstanceScene();
  LoadOnce(state, text, true);
}
BENCHMARK(BM_LoadSceneOfTemplateInstances)->Unit(benchmark::kMillisecond);

// The share of the load that is nlohmann's parse.
void BM_ParseSceneJsonOnly(benchmark::State& state) {
  static const std::string text = PlainScene();
  for (auto _ : state) {
    // The document is destroyed at the end of each pass, so the time includes freeing the tree as
    // well as parsing it.
    auto doc = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.counters["json_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ParseSceneJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
