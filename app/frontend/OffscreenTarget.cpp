/*
 * Builds a framebuffer from a colour and a depth-stencil renderbuffer, and copies its colour into
 * memory on request. The constructor allocates everything and records whether GL accepts the
 * result, which Complete() reports, so check that before drawing. Construction and destruction
 * leave framebuffer 0 bound, while ReadPixels leaves this target bound.
 */
#include "app/frontend/OffscreenTarget.h"

#include <algorithm>

namespace isles {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);  // stencil: masks, outlines
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &fbo_);
}

void OffscreenTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The buffer has exactly width * 4 bytes per row. A pack alignment of 8 left by other code would
  // pad odd widths and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  rgba.resize(rows.size());
  // With a height of 3, output row 0 comes from GL row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(&rows[static_cast<std::size_t>(height_ - 1 - y) * stride], stride,
                &rgba[static_cast<std::size_t>(y) * stride]);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

void OffscreenTarget::Finish() { glFinish(); }

}  // namespace isles
