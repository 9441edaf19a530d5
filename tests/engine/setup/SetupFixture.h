#pragma once
// A test world with every engine class registered, content given in code and a scratch navigation cache
// folder of its own (removed afterwards).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/data/ResourceCache.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/Setup.h"
#include "tests/kit/WorldFixture.h"

namespace setuptest {

class SetupFixture : public testkit::WorldFixture {
 protected:
  SetupFixture() {
    engine::TypeRegistry::Global().Use(&engine::RegisterEngineTypes);
    std::string pattern = (std::filesystem::temp_directory_path() / "isles-setup-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch folder";
    cacheDir = pattern;
  }
  ~SetupFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(cacheDir, ec);
  }

  // Serves `json` as the resource at `path` in the current world.
  void Provide(const std::string& path, const std::string& json) {
    World().GetSystem<engine::ResourceCache>().ProvideText(path, json);
  }
  engine::SceneSetupOptions Options() const {
    engine::SceneSetupOptions options;
    options.navCacheDir = cacheDir;
    return options;
  }

  std::filesystem::path cacheDir;
};

inline float DistanceXZ(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace setuptest
