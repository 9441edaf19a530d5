// Feeds arbitrary bytes to the scene loader, in a fresh world each time, with a few templates and assets
// at hand so that instances, overrides and references get exercised. A bad input must come back as errors;
// a good one must load, run a frame and tear down cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "tools/fuzz/FuzzTypes.h"

namespace {
void Setup() {
  static bool done = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::TypeRegistry::Global().Use(&fuzz::RegisterFuzzTypes);
    engine::Resources::SetRoot(std::string(ISLES_SOURCE_DIR) + "/content");
    return true;
  }();
  (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup();
  engine::World world;
  auto& cache = world.GetSystem<engine::ResourceCache>();
  cache.ProvideText("templates/Unit", R"({"components": [{"type": "Part"}, {"type": "Everything",
      "fields": {"node": "Unit/Child", "part": "Unit"}}], "children": [{"name": "Child"}]})");
  cache.ProvideText("Stuff", R"({"type": "Thing", "fields": {"weight": 2, "other": "Stuff"}})");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::LoadResult result = engine::SceneLoader::LoadText(world, text, "fuzz");
  // ISLES_FUZZ_SHOW=1 prints what the loader said about each input (to check seeds by hand).
  static const bool show = std::getenv("ISLES_FUZZ_SHOW") != nullptr;
  if (show) std::fprintf(stderr, "%s\n", result.Ok() ? "loaded" : result.Message().c_str());
  if (result.Ok()) world.Tick(1.0f / 60.0f);
  return 0;
}
