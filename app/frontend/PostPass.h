#pragma once
// PostPass: a camera's finished image copied to the screen through its image filter (the engine's
// ImageFilter, engine/render/ImageFilter.h, says what of the material is read). Begin gives a framebuffer of
// the frame's size (a colour texture and depth) to draw the camera's image into; it is kept between frames
// and made again only when the size changes. Apply then grades the image (tint, exposure, contrast,
// saturation) and darkens its corners into the target framebuffer in one full-screen triangle, one draw call.
// Needs a current GL 3.3 core context from Create to the destructor.
#include "app/frontend/GlProgram.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace isles {

// What the filter pass reads of a material; the defaults leave the image as it is.
struct FilterSettings {
  engine::Vec3 tint{1.0f};
  float exposure = 1.0f;
  float contrast = 1.0f;
  float saturation = 1.0f;
  float vignette = 0.0f;
  float vignetteRadius = 0.55f;

  static FilterSettings Of(const engine::Material& material);
};

class PostPass {
 public:
  PostPass() = default;
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  bool Create();
  // The framebuffer to draw the camera's image into; 0 when none of that size can be made (the frame is
  // then drawn unfiltered, and the failure is logged once per size).
  GLuint Begin(int width, int height);
  // Returns the draw calls made.
  int Apply(const FilterSettings& settings, GLuint targetFramebuffer, int width, int height);

 private:
  void Release();

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
};

}  // namespace isles
