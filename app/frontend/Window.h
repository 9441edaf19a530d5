#pragma once
// Window: an SDL window with an OpenGL 3.3 core context (high-dpi aware), visible or hidden. Sizes are in
// screen points for the window and in pixels for the drawable; on a high-dpi screen the drawable is larger.
#include <string>

struct SDL_Window;

namespace isles {

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;
    bool resizable = true;
    std::string title = "Isles";
  };

  // Starts SDL's video subsystem on a real display; false (with the reason in `why`) when none can be
  // reached. SDL's offscreen driver, which it falls back to without a display, does not count unless
  // SDL_VIDEODRIVER asks for it.
  static bool InitVideo(std::string* why);
  // A display if there is one, else SDL's offscreen driver (EGL, Mesa's software renderer): enough for
  // hidden windows that render to pictures.
  static bool InitVideoOrOffscreen(std::string* why);

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window and its context, made current. False (logged) when either cannot be made.
  bool Open(const Options& options);
  bool IsOpen() const { return window_ != nullptr; }

  void MakeCurrent();
  void Swap();
  void SetSwapInterval(int interval);
  void Resize(int widthPoints, int heightPoints);
  void SetFullscreen(bool fullscreen);

  int DrawableWidth() const;
  int DrawableHeight() const;
  int WidthPoints() const;
  int HeightPoints() const;
  // Pixels per point along x and y (1 on ordinary screens).
  float PixelScaleX() const;
  float PixelScaleY() const;
  // The display's dots per inch, or 96 × the pixel scale when the system does not say.
  float Dpi() const;

  SDL_Window* Handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace isles
