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
#include "engine/core/SceneNode.h"
#include "engine/render/ImageFilter.h"
#include "engine/render/Material.h"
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
  const unsigned char* At(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

Picture Load(const std::string& path) {
  Picture p;
  int channels = 0;
  p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

// A camera's image filter as the game's PostFilter offers it, with a material of its own.
class FilterOnCamera final : public engine::Component, public engine::ImageFilter {
 public:
  const engine::Material* FilterMaterial() const override { return on ? &material : nullptr; }
  engine::Material material;
  bool on = true;
};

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
  auto box = [&](const char* name, engine::Vec3 at, engine::Vec3 size, engine::Color color,
                 engine::SceneNode* parent) {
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

// The main camera's image filter grades the scene and darkens its corners in one more draw call; the screen
// overlay is drawn after it, untouched.
TEST_F(ScreenshotTest, TheMainCamerasImageFilterGradesTheSceneButNotTheOverlay) {
  const frontendtest::IslandScene scene = frontendtest::BuildIslandScene(World());
  StepFrames(3);
  constexpr int kWidth = 270, kHeight = 480;
  auto shoot = [&](const std::string& name, int& drawCalls) {
    const std::string path = OutputPath(name);
    EXPECT_TRUE(isles::RenderToPng(World(), kWidth, kHeight, path, &drawCalls));
    Picture picture = Load(path);
    if (std::getenv("ISLES_SCREENSHOT_DIR") == nullptr) std::filesystem::remove(path);
    return picture;
  };
  int plainCalls = 0;
  const Picture plain = shoot("unfiltered.png", plainCalls);
  ASSERT_NE(plain.pixels, nullptr);

  engine::SceneNode* cameraNode = nullptr;
  World().WalkNodes([&](engine::SceneNode& node) {
    if (node.GetComponent<engine::Camera>() != nullptr) cameraNode = &node;
  });
  ASSERT_NE(cameraNode, nullptr);
  auto& filter = cameraNode->AddComponent<FilterOnCamera>();

  // The scene below the overlay, and the money label's rectangle (screen pixels, y up).
  auto sceneMean = [](const Picture& p, int x0, int y0, int x1, int y1) {
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2, ++count)
        for (int c = 0; c < 3; ++c) sum[c] += p.At(x, y)[c];
    return engine::Vec3(sum[0] / count, sum[1] / count, sum[2] / count);
  };
  const auto corners = scene.moneyText->GetRectTransform().GetWorldCorners();
  auto whiteTextPixels = [&](const Picture& p) {
    int text = 0;
    for (int y = int(corners[0].y) + 1; y < int(corners[1].y); ++y)
      for (int x = int(corners[0].x) + 1; x < int(corners[2].x); ++x) {
        const unsigned char* px = p.At(x, p.height - 1 - y);
        if (px[0] > 235 && px[1] > 235 && px[2] > 235) ++text;
      }
    return text;
  };
  const int plainText = whiteTextPixels(plain);
  ASSERT_GT(plainText, 20);
  const engine::Vec3 plainMiddle = sceneMean(plain, kWidth / 4, kHeight / 3, kWidth * 3 / 4, kHeight * 2 / 3);
  const engine::Vec3 plainCorner = sceneMean(plain, 0, kHeight - 40, 40, kHeight);

  struct Case {
    const char* name;
    void (*set)(engine::Material&);
    void (*check)(const engine::Vec3& middle, const engine::Vec3& corner, const engine::Vec3& plainMiddle,
                  const engine::Vec3& plainCorner);
  };
  const Case cases[] = {
      {"a material with no settings copies the image as it is", [](engine::Material&) {},
       [](const engine::Vec3& m, const engine::Vec3& c, const engine::Vec3& pm, const engine::Vec3& pc) {
         for (int i = 0; i < 3; ++i) {
           EXPECT_NEAR(m[i], pm[i], 1.0);
           EXPECT_NEAR(c[i], pc[i], 1.0);
         }
       }},
      {"a red tint leaves only red",
       [](engine::Material& m) {
         m.color = {1, 0, 0, 1};
       },
       [](const engine::Vec3& m, const engine::Vec3&, const engine::Vec3& pm, const engine::Vec3&) {
         EXPECT_NEAR(m.x, pm.x, 1.0);
         EXPECT_LT(m.y, 1.0);
         EXPECT_LT(m.z, 1.0);
       }},
      {"no saturation makes it grey", [](engine::Material& m) { m.SetFloat("_Saturation", 0.0f); },
       [](const engine::Vec3& m, const engine::Vec3&, const engine::Vec3& pm, const engine::Vec3&) {
         EXPECT_NEAR(m.x, m.y, 1.5);
         EXPECT_NEAR(m.y, m.z, 1.5);
         EXPECT_GT(std::abs(pm.x - pm.z), 5.0) << "the unfiltered scene is coloured";
       }},
      {"a vignette darkens the corners, not the middle",
       [](engine::Material& m) {
         m.SetFloat("_Vignette", 1.0f);
         m.SetFloat("_VignetteRadius", 0.3f);
       },
       [](const engine::Vec3& m, const engine::Vec3& c, const engine::Vec3& pm, const engine::Vec3& pc) {
         EXPECT_LT(c.x + c.y + c.z, 0.25f * (pc.x + pc.y + pc.z));
         EXPECT_GT(m.x + m.y + m.z, 0.85f * (pm.x + pm.y + pm.z));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter.material.CopyFrom(engine::Material());
    c.set(filter.material);
    int calls = 0;
    const Picture filtered = shoot("filtered.png", calls);
    ASSERT_NE(filtered.pixels, nullptr);
    EXPECT_EQ(calls, plainCalls + 1);
    // Text edges blend with what lies under the panel; the solid strokes stay white.
    EXPECT_NEAR(whiteTextPixels(filtered), plainText, plainText / 10) << "the overlay is drawn after the filter";
    c.check(sceneMean(filtered, kWidth / 4, kHeight / 3, kWidth * 3 / 4, kHeight * 2 / 3),
            sceneMean(filtered, 0, kHeight - 40, 40, kHeight), plainMiddle, plainCorner);
  }

  filter.on = false;
  int calls = 0;
  shoot("filter-off.png", calls);
  EXPECT_EQ(calls, plainCalls) << "without a material the image goes straight to the screen";
}

}  // namespace
