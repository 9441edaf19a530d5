#pragma once
// Screen: the size and density of the device's screen, in pixels. The front end sets it from its window;
// headless runs and tests keep the defaults of a portrait phone (1080 × 1920, 326 dpi). It belongs to the
// device, not to a world, so it outlives worlds; a test that changes it restores it (ResetToDefaults).
#include <cstdint>

namespace engine {

enum class FullScreenMode : std::uint8_t { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 326.0f;

  Screen() = delete;

  static int Width();
  static int Height();
  static float Dpi();
  static FullScreenMode GetFullScreenMode();

  // What the front end reports (drawable size in pixels, density). Sizes below 1 are bad use: logged, ignored.
  static void Set(int width, int height, float dpi);
  // What the game asks for. Headless, the size applies at once; the front end sees the request through
  // Version() and resizes its window.
  static void SetResolution(int width, int height, FullScreenMode mode);
  // Changes whenever the size, density or mode changes.
  static std::uint32_t Version();

  static void ResetToDefaults();
};

}  // namespace engine
