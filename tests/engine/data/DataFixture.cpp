/*
 * Gives each data test its own temporary resource root with clean probe events, and puts the
 * previous root back afterwards.
 */
#include "tests/engine/data/DataFixture.h"

#include <fstream>
#include <random>

namespace datatest {

DataFixture::DataFixture() : previousRoot_(engine::Resources::Root()) {
  engine::TypeRegistry::Global().Use(&RegisterDataTestTypes);
  HookProbe::Events().clear();
  std::random_device seed;
  // The random suffix keeps test processes that run side by side out of each other's files.
  root = std::filesystem::temp_directory_path() / ("isles-data-test-" + std::to_string(seed()));
  std::filesystem::create_directories(root);
  engine::Resources::SetRoot(root.string());
}

DataFixture::~DataFixture() {
  engine::Resources::SetRoot(previousRoot_);
  std::error_code ec;
  // With an error code the cleanup reports failure without throwing from the destructor.
  std::filesystem::remove_all(root, ec);
}

void DataFixture::WriteFile(const std::string& path, const std::string& json) {
  const std::filesystem::path file = root / (path + ".json");
  // The path may contain folders, which a file stream would not create.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << json;
}

}  // namespace datatest
