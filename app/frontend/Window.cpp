/*
 * Brings up SDL video and wraps one OpenGL window around it. Open first picks how video starts: a
 * visible window wants a real display, a hidden one accepts the offscreen driver; then come the
 * context attributes, the window and the context, in that order because each builds on the one
 * before. The size getters ask SDL afresh on each call, so the pixel scale and the fallback DPI
 * follow a resize with nothing cached. The video subsystem is shared by the whole process and
 * stays up after a Window is destroyed.
 */
#include "app/frontend/Window.h"

#include <SDL.h>

#include <algorithm>

#include "app/frontend/FrontEnd.h"
#include "engine/core/Log.h"

namespace isles {
namespace {

// The comparison ignores case, so SDL_VIDEODRIVER=Offscreen counts as asking for "offscreen".
bool Requested(const char* driver) {
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

// SDL's stand-ins for a screen: they open "windows" nobody can see.
bool IsStandIn(const char* driver) {
  return driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

bool StartVideo(std::string* why) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches only, not as a mouse too
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without this hint SDL turns the screensaver off as video starts, so it has to be set before
  // SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why != nullptr) *why = SDL_GetError();
    return false;
  }
  return true;
}

// Without either variable SDL would only probe (and libwayland complain on stderr) before settling for a
// stand-in, unless SDL_VIDEODRIVER names a driver to use.
bool NoDisplayVariables() {
  return SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
         SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

bool Window::InitVideo(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (NoDisplayVariables()) {
      if (why != nullptr) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return false;
    }
    if (!StartVideo(why)) return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsStandIn(driver) && !Requested(driver)) {
    if (why != nullptr) *why = "DISPLAY and WAYLAND_DISPLAY reach no display server";
    // Undoes the start, so that InitVideoOrOffscreen, which accepts whatever is already running,
    // can start again with its own choice of driver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool Window::InitVideoOrOffscreen(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // Failure here is not final, so its reason is dropped; `why` reports only the offscreen attempt.
  if (!NoDisplayVariables() && InitVideo(nullptr)) return true;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const bool started = StartVideo(why);
  // Cleared whether or not the start worked: a hint left behind would steer a later InitVideo to
  // the offscreen driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  return started;
}

// More than a probe: on success video stays up, and a following Window::Open finds it running.
bool DisplayAvailable(std::string* why) { return Window::InitVideo(why); }

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool Window::Open(const Options& options) {
  std::string why;
  if (!(options.hidden ? InitVideoOrOffscreen(&why) : InitVideo(&why))) {
    engine::Log::Error("window", "no display: " + why);
    return false;
  }
  // SDL applies these to windows and contexts created afterwards, so they all come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // island masks and the outlines of hidden characters
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (window_ == nullptr) {
    engine::Log::Error("window", std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    engine::Log::Error("window", std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    // Leaves the object as if never opened: IsOpen says false and the destructor has nothing to
    // destroy a second time.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  return true;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void Window::Swap() { SDL_GL_SwapWindow(window_); }
void Window::SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

void Window::Resize(int widthPoints, int heightPoints) {
  SDL_SetWindowSize(window_, std::max(1, widthPoints), std::max(1, heightPoints));
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}
int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}
int Window::WidthPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}
int Window::HeightPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}
// A drawable 1080 pixels wide in a window of 540 points gives 2. A window without width gives 1
// instead of a division by zero.
float Window::PixelScaleX() const {
  const int points = WidthPoints();
  return points > 0 ? static_cast<float>(DrawableWidth()) / points : 1.0f;
}
float Window::PixelScaleY() const {
  const int points = HeightPoints();
  return points > 0 ? static_cast<float>(DrawableHeight()) / points : 1.0f;
}

// A failed query or a value of 1 or less counts as unknown; at a pixel scale of 2 the fallback is
// 192.
float Window::Dpi() const {
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 1.0f) {
    return ddpi;
  }
  return 96.0f * PixelScaleX();
}

}  // namespace isles

#if defined(__SANITIZE_ADDRESS__)
// libdbus (which SDL's video start-up uses) keeps an allocation for the life of the process; it is not
// ours to free, and LeakSanitizer would otherwise fail every sanitized run that opened a window.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime calls this by name at start-up; the option stops it from listing the
// suppressions it matched.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
