/*
 * Checks that a baked navigation mesh is stored on disk and read back. A second build of the same
 * scene must load the stored file, while a file that is damaged, cut short or made from other
 * inputs must be logged and lead to a fresh build. Each test works out the file's path from the
 * content hash of scene and settings, alters that file between two builds, then looks at
 * LoadedFromCache and the captured log.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestScenes.h"
#include "tests/kit/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::NavMeshBuilder;
using engine::Vec3;

class NavMeshCacheTest : public ::testing::Test {
 protected:
  NavMeshCacheTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests that run at the same time in separate processes out
    // of each other's folder.
    dir_ = fs::temp_directory_path() /
           ("isles-navcache-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left. The folder is not created
    // here, so a test can tell whether a build made it.
    fs::remove_all(dir_);
  }
  ~NavMeshCacheTest() override { fs::remove_all(dir_); }

  // The hash covers the settings as well as the scene, so the default here has to match the {} the
  // tests pass to Build.
  fs::path CacheFileOf(const engine::NavBuildInput& input, const engine::NavBuildSettings& settings = {}) const {
    return NavMeshBuilder::CacheFile(dir_, NavMeshBuilder::ContentHash(input, settings));
  }

  // XOR with a non-zero mask changes the byte whatever it held (0x00 becomes 0x5a), and the file
  // keeps its size. The second seek is needed because the read moved the position past the byte.
  static void FlipByte(const fs::path& file, std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.read(&c, 1);
    c = static_cast<char>(c ^ 0x5a);
    f.seekp(at);
    f.write(&c, 1);
  }

  fs::path dir_;
  testkit::LogCapture log_;
};

TEST_F(NavMeshCacheTest, TheSecondBuildOfTheSameSceneComesFromTheCacheAndIsTheSameMesh) {
  auto built = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(built->LoadedFromCache());
  EXPECT_TRUE(fs::exists(CacheFileOf(navtest::WallScene())));

  auto cached = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(cached, nullptr);
  EXPECT_TRUE(cached->LoadedFromCache());
  EXPECT_EQ(cached->DataFingerprint(), built->DataFingerprint());
  EXPECT_EQ(cached->ContentHash(), built->ContentHash());
  EXPECT_EQ(cached->PolygonCount(), built->PolygonCount());
  const auto a = built->FindPath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  const auto b = cached->FindPath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  ASSERT_EQ(a.corners.size(), b.corners.size());
  for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
  // Neither the miss on the empty folder nor the hit after it may warn.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(NavMeshCacheTest, ChangingAnInputOrASettingChangesTheKey) {
  const auto base = NavMeshBuilder::ContentHash(navtest::WallScene(), {});
  engine::NavBuildInput moved = navtest::WallScene();
  moved.obstacleBoxes[0].center.x += 0.01f;
  engine::NavBuildSettings wider;
  wider.agentRadius = 0.6f;
  engine::NavBuildInput extra = navtest::WallScene();
  // Even a default-constructed cylinder has to change the key.
  extra.obstacleCylinders.push_back({});
  EXPECT_NE(NavMeshBuilder::ContentHash(moved, {}), base);
  EXPECT_NE(NavMeshBuilder::ContentHash(navtest::WallScene(), wider), base);
  EXPECT_NE(NavMeshBuilder::ContentHash(extra, {}), base);
  EXPECT_EQ(NavMeshBuilder::ContentHash(navtest::WallScene(), {}), base);
}

TEST_F(NavMeshCacheTest, ADamagedCacheFileIsLoggedRebuiltAndReplaced) {
  auto built = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(built, nullptr);
  const fs::path file = CacheFileOf(navtest::WallScene());
  FlipByte(file, static_cast<std::streamoff>(fs::file_size(file) / 2));

  auto rebuilt = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->LoadedFromCache());
  EXPECT_EQ(rebuilt->DataFingerprint(), built->DataFingerprint());
  EXPECT_TRUE(log_.Has("damaged"));

  // Only a third build can show that the second one wrote a sound file over the damaged one.
  auto again = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->LoadedFromCache()) << "the rebuild did not replace the damaged file";
}

TEST_F(NavMeshCacheTest, TruncatedOrForeignCacheFilesAreIgnored) {
  ASSERT_NE(NavMeshBuilder::Build(navtest::WallScene(), {}, dir_), nullptr);
  const fs::path wallFile = CacheFileOf(navtest::WallScene());
  const fs::path islandsFile = CacheFileOf(navtest::TwoIslands());

  // The wall scene's file under the islands' name: sound, but made from other inputs.
  fs::copy_file(wallFile, islandsFile);
  // The file name matches the islands' key here, so the mismatch can only be found from the file's
  // contents.
  auto islands = NavMeshBuilder::Build(navtest::TwoIslands(), {}, dir_);
  ASSERT_NE(islands, nullptr);
  EXPECT_FALSE(islands->LoadedFromCache());
  EXPECT_TRUE(log_.Has("made from other inputs"));
  // Shows that the islands were really baked: the wall scene's floor ends at x = 10, so on that
  // mesh the goal at x = 30 would be far off the mesh.
  EXPECT_EQ(islands->FindPath(Vec3(0, 0, 0), Vec3(30, 0, 0)).status, engine::NavPathStatus::Unreachable);

  // Cleared so that the next message has to come from the next build.
  log_.Clear();
  fs::resize_file(wallFile, fs::file_size(wallFile) - 7);
  auto wall = NavMeshBuilder::Build(navtest::WallScene(), {}, dir_);
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(wall->LoadedFromCache());
  EXPECT_TRUE(log_.Has("truncated"));

  log_.Clear();
  fs::resize_file(wallFile, 5);
  ASSERT_NE(NavMeshBuilder::Build(navtest::WallScene(), {}, dir_), nullptr);
  EXPECT_TRUE(log_.Has("too short"));
}

TEST_F(NavMeshCacheTest, WithoutACacheFolderNothingIsWritten) {
  auto mesh = NavMeshBuilder::Build(navtest::WallScene(), {});
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->LoadedFromCache());
  // The constructor removed the folder, so its absence shows that the build created nothing.
  EXPECT_FALSE(fs::exists(dir_));
}

}  // namespace
