#pragma once
// OffscreenTarget: a colour + depth framebuffer of a given size in the current GL context, for pictures and
// measurements that must not depend on a window's size. Needs the context current for its whole life.
#include <cstdint>
#include <vector>

#include "app/frontend/Gl.h"

namespace isles {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Complete() const { return complete_; }
  GLuint Framebuffer() const { return fbo_; }
  // The picture as opaque RGBA, top row first (GL keeps rows bottom up).
  void ReadPixels(std::vector<std::uint8_t>& rgba) const;
  // Waits until everything drawn so far is done.
  static void Finish();

 private:
  int width_, height_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  bool complete_ = false;
};

}  // namespace isles
