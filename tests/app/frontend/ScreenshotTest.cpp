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
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Silhouette.h"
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

// A red character seen straight on through the picture's centre, with a grey wall, its own second part and
// its outline switched on and off: the centre shows the outline's blue only where the scene hides the
// character, and never where the character hides itself.
TEST_F(ScreenshotTest, AMarkedCharacterShowsItsOutlineOnlyWhereTheSceneHidesIt) {
  engine::SceneNode& cameraNode = World().CreateNode("Main Camera");
  cameraNode.SetTag("MainCamera");
  cameraNode.SetPosition({0.0f, 1.0f, -10.0f});
  cameraNode.LookAt({0.0f, 1.0f, 0.0f});
  cameraNode.AddComponent<engine::Camera>().fieldOfView = 40.0f;
  auto box = [&](const char* name, engine::Vec3 at, engine::Vec3 size, engine::Color color, engine::SceneNode* parent) {
    engine::SceneNode& node = World().CreateNode(name, parent);
    node.SetLocalPosition(at);
    node.SetLocalScale(size);
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.GetMaterial().color = color;
    return &node;
  };
  engine::SceneNode* wall = box("Wall", {0, 1, -3}, {4, 2, 0.5f}, {0.6f, 0.6f, 0.6f}, nullptr);
  engine::SceneNode& hero = World().CreateNode("Hero");
  auto& outline = hero.AddComponent<engine::Silhouette>();
  outline.color = engine::Color{0.0f, 0.2f, 1.0f, 0.6f};
  box("Body", {0, 1, 0}, {0.6f, 1.0f, 0.6f}, {0.9f, 0.1f, 0.1f}, &hero);
  // Carried in front of the body, on the camera's side, like a stack on the back seen from behind.
  engine::SceneNode* stack = box("Stack", {0, 1, -0.6f}, {0.4f, 0.4f, 0.4f}, {0.9f, 0.1f, 0.1f}, &hero);

  struct Case {
    const char* what;
    bool wall, stack, outline;
    bool tinted;
  };
  const Case cases[] = {
      {"behind the wall, outlined", true, false, true, true},
      {"behind the wall, not outlined", true, false, false, false},
      {"in plain sight, outlined", false, false, true, false},
      {"its own stack in front of its body", false, true, true, false},
  };
  int callsWithout = -1, callsWith = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wall->SetActive(c.wall);
    stack->SetActive(c.stack);
    outline.SetEnabled(c.outline);
    const std::string path = OutputPath("outline.png");
    int calls = 0;
    ASSERT_TRUE(isles::RenderToPng(World(), 200, 200, path, &calls));
    const Picture picture = Load(path);
    ASSERT_NE(picture.pixels, nullptr);
    if (std::getenv("ISLES_SCREENSHOT_DIR") == nullptr) std::filesystem::remove(path);
    const unsigned char* centre = picture.At(100, 100);
    const int red = centre[0], blue = centre[2];
    if (c.tinted) {
      EXPECT_GT(blue, red + 40) << "centre " << red << "," << int(centre[1]) << "," << blue;
    } else {
      EXPECT_LT(blue, red + 10) << "centre " << red << "," << int(centre[1]) << "," << blue;
    }
    if (c.wall && c.outline) callsWith = calls;
    if (c.wall && !c.outline) callsWithout = calls;
  }
  EXPECT_EQ(callsWith, callsWithout + 2) << "the outline takes two draw calls";
}

}  // namespace
