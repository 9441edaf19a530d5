/*
 * Keeps the timings of the latest frames in two ring buffers and summarises them as text. AddFrame
 * overwrites the oldest slot once the window is full; the averages and the maximum are recomputed
 * from the buffers on each call. Draw calls and instances are those of the last frame only.
 */
#include "app/frontend/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace isles {

void FrameStats::AddFrame(double frameSeconds, double workSeconds, int drawCalls, int instances) {
  frames_[static_cast<std::size_t>(next_)] = frameSeconds;
  work_[static_cast<std::size_t>(next_)] = workSeconds;
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
  drawCalls_ = drawCalls;
  instances_ = instances;
}

namespace {
double MeanOf(const std::array<double, FrameStats::kWindow>& values, int count) {
  double sum = 0.0;
  // Slots fill from 0 upwards, so the first `count` are valid both before and after wrapping.
  for (int i = 0; i < count; ++i) sum += values[static_cast<std::size_t>(i)];
  return count > 0 ? sum / count * 1000.0 : 0.0;
}
}  // namespace

double FrameStats::MeanFrameMilliseconds() const { return MeanOf(frames_, count_); }
double FrameStats::MeanWorkMilliseconds() const { return MeanOf(work_, count_); }

double FrameStats::WorstWorkMilliseconds() const {
  double worst = 0.0;
  for (int i = 0; i < count_; ++i) worst = std::max(worst, work_[static_cast<std::size_t>(i)]);
  return worst * 1000.0;
}

std::string FrameStats::Text() const {
  const double frame = MeanFrameMilliseconds();
  char line[192];
  // The rate comes from the mean frame time: frames of 10 and 30 ms average 20 ms and show 50 fps.
  // Without frames it shows 0.
  std::snprintf(line, sizeof line,
                "%.1f ms \xc2\xb7 %.0f fps \xc2\xb7 work %.1f ms (max %.1f)\n%d draw calls \xc2\xb7 %d instances",
                frame, frame > 0.0 ? 1000.0 / frame : 0.0, MeanWorkMilliseconds(), WorstWorkMilliseconds(),
                drawCalls_, instances_);
  return line;
}

}  // namespace isles
