/*
 * Holds the screen's size, density and mode in one process-wide record. The setters check the size
 * first and change nothing when it is bad; an accepted call raises the version even if the values
 * stay the same, so a reader can compare versions instead of values.
 */
#include "engine/camera/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  FullScreenMode mode = FullScreenMode::FullScreenWindow;
  std::uint32_t version = 0;
};

ScreenState gScreen;

bool Valid(int width, int height) {
  if (width >= 1 && height >= 1) return true;
  Log::Warning("camera", "screen size " + std::to_string(width) + " x " + std::to_string(height) + " ignored");
  return false;
}

}  // namespace

int Screen::Width() { return gScreen.width; }
int Screen::Height() { return gScreen.height; }
float Screen::Dpi() { return gScreen.dpi; }
FullScreenMode Screen::GetFullScreenMode() { return gScreen.mode; }
std::uint32_t Screen::Version() { return gScreen.version; }

void Screen::Set(int width, int height, float dpi) {
  if (!Valid(width, height)) return;
  gScreen.width = width;
  gScreen.height = height;
  // A density of zero or less keeps the previous one, while the new size still applies.
  if (dpi > 0.0f) gScreen.dpi = dpi;
  ++gScreen.version;
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
  if (!Valid(width, height)) return;
  gScreen.width = width;
  gScreen.height = height;
  gScreen.mode = mode;
  ++gScreen.version;
}

void Screen::ResetToDefaults() {
  // The counter survives the reset and moves on, say from 7 to 8; falling back to 0 could match a
  // number a reader already holds and hide the change.
  const std::uint32_t version = gScreen.version;
  gScreen = ScreenState{};
  gScreen.version = version + 1;
}

}  // namespace engine
