// RenderToPng: one frame of a world drawn offscreen in a hidden window's GL context.
#include <vector>

#include "app/frontend/FrontEnd.h"
#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/PngFile.h"
#include "app/frontend/Renderer.h"
#include "app/frontend/Window.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace isles {
namespace {

// The hidden window, its context and a renderer, made for the first picture and kept until the process ends:
// later pictures start at once, and the GL driver stays loaded (unloading it mid-run is what some drivers
// leak on).
struct Snapshotter {
  Window window;
  Renderer renderer;
  bool ready = false;
};

Snapshotter* TheSnapshotter() {
  static Snapshotter* snapshotter = [] {
    auto* s = new Snapshotter();
    Window::Options options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.resizable = false;
    options.title = "Isles (screenshot)";
    s->ready = s->window.Open(options) && s->renderer.Create();
    return s;
  }();
  return snapshotter->ready ? snapshotter : nullptr;
}

}  // namespace

bool RenderToPng(engine::World& world, int width, int height, const std::string& path, int* drawCalls) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    engine::Log::Error("screenshot", "bad picture size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  Snapshotter* snapshotter = TheSnapshotter();
  if (snapshotter == nullptr) return false;
  snapshotter->window.MakeCurrent();
  std::vector<std::uint8_t> rows;
  {
    OffscreenTarget target(width, height);
    if (!target.Complete()) {
      engine::Log::Error("screenshot", "no offscreen framebuffer of that size");
      return false;
    }
    // The picture is the screen for this frame: the camera's aspect and the overlay's layout follow it.
    engine::Screen::Set(width, height, engine::Screen::Dpi());
    auto& ui = world.GetSystem<engine::UiSystem>();
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui.RebuildLayouts();
    const FrameResult drawn = snapshotter->renderer.Render(world, width, height, {}, target.Framebuffer());
    if (drawCalls != nullptr) *drawCalls = drawn.drawCalls;
    target.ReadPixels(rows);
  }
  if (!WritePng(path, width, height, rows)) {
    engine::Log::Error("screenshot", "cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace isles
