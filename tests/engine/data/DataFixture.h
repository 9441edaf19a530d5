#pragma once
// A world with the data test classes registered, the hook log cleared, and a scratch resources root
// (a fresh temporary directory) that files can be written into.
#include <filesystem>
#include <string>

#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace datatest {

class DataFixture : public testkit::WorldFixture {
 protected:
  DataFixture();
  ~DataFixture() override;

  // Writes <root>/<path>.json.
  void WriteFile(const std::string& path, const std::string& json);
  engine::ResourceCache& Cache() { return World().GetSystem<engine::ResourceCache>(); }
  std::filesystem::path root;

 private:
  std::string previousRoot_;
};

}  // namespace datatest
