#pragma once
// FrameStats: what the F3 overlay shows — frame time and the part of it spent working (not waiting for the
// frame cap), as means over the last kWindow frames with the worst work time, frames per second, and the
// draw calls and instances of the last frame.
#include <array>
#include <cstdint>
#include <string>

namespace isles {

class FrameStats {
 public:
  static constexpr int kWindow = 60;

  void AddFrame(double frameSeconds, double workSeconds, int drawCalls, int instances);

  double MeanFrameMilliseconds() const;
  double MeanWorkMilliseconds() const;
  double WorstWorkMilliseconds() const;
  int LastDrawCalls() const { return drawCalls_; }
  int LastInstances() const { return instances_; }
  // "16.7 ms · 60 fps · work 4.1 ms (max 5.0)" and "12 draw calls · 340 instances" on a second line
  std::string Text() const;

 private:
  std::array<double, kWindow> frames_{};
  std::array<double, kWindow> work_{};
  int count_ = 0;
  int next_ = 0;
  int drawCalls_ = 0;
  int instances_ = 0;
};

}  // namespace isles
