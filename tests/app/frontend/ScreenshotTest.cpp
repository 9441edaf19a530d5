// Draws the island scene offscreen and reads the picture back. CTest runs it once under xvfb-run (a hidden
// window on an X display) and once as it is (with no display, SDL's offscreen driver and Mesa's software
// renderer).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/frontend/FrontEnd.h"
#include "engine/camera/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/frontend/IslandScene.h"
#include "tests/kit/WorldFixture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

Picture Load(const std::string& path) {
  Picture p;
  int channels = 0;
  p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

class ScreenshotTest : public testkit::WorldFixture {
 protected:
  ~ScreenshotTest() override { engine::Screen::ResetToDefaults(); }

  // ISLES_SCREENSHOT_DIR keeps the pictures for a look; otherwise they go to the temporary folder, named
  // per process because CTest may run this test under Xvfb and without it at the same time.
  static std::string OutputPath(const std::string& name) {
    if (const char* dir = std::getenv("ISLES_SCREENSHOT_DIR")) return (std::filesystem::path(dir) / name).string();
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
  }
};

TEST_F(ScreenshotTest, TheIslandSceneIsDrawnWithTheMoneyTextInsideItsLabel) {
  const frontendtest::IslandScene scene = frontendtest::BuildIslandScene(World());
  StepFrames(3);

  const std::string path = OutputPath("islands.png");
  ASSERT_TRUE(isles::RenderToPng(World(), 540, 960, path));
  const Picture picture = Load(path);
  ASSERT_NE(picture.pixels, nullptr);
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  if (std::getenv("ISLES_SCREENSHOT_DIR") == nullptr) std::filesystem::remove(path);

  // Not blank: the water, the islands and their shading make many colours.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < picture.height; y += 4)
    for (int x = 0; x < picture.width; x += 4) {
      const unsigned char* p = picture.At(x, y);
      colours.insert(std::uint32_t(p[0] >> 3) << 10 | std::uint32_t(p[1] >> 3) << 5 | std::uint32_t(p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 100u);

  // The label's rectangle (screen pixels, y up) holds both white text pixels and the dark panel behind them.
  const auto corners = scene.moneyText->GetRectTransform().GetWorldCorners();
  int text = 0, panel = 0;
  for (int y = int(corners[0].y) + 1; y < int(corners[1].y); ++y) {
    for (int x = int(corners[0].x) + 1; x < int(corners[2].x); ++x) {
      const unsigned char* p = picture.At(x, picture.height - 1 - y);
      if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++text;
      if (p[0] < 80 && p[1] < 80 && p[2] < 110) ++panel;
    }
  }
  EXPECT_GT(text, 200) << "no text-coloured pixels inside the money label";
  EXPECT_GT(panel, 200);
}

}  // namespace
