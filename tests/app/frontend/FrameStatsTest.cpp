/*
 * Fills the frame window twice with different values and checks that the figures and the text come
 * from the second filling alone.
 */
#include <gtest/gtest.h>

#include "app/frontend/FrameStats.h"

namespace {

TEST(FrameStats, MeansCoverTheLastWindowOfFrames) {
  isles::FrameStats stats;
  for (int i = 0; i < isles::FrameStats::kWindow; ++i) stats.AddFrame(0.5, 0.25, 1, 1);  // pushed out below
  // One frame works for 10 ms among 4 ms ones, so the worst value differs from the mean. A
  // leftover first-round frame would show as 250 ms.
  for (int i = 0; i < isles::FrameStats::kWindow; ++i) stats.AddFrame(1.0 / 60.0, i == 3 ? 0.010 : 0.004, 12, 340);
  EXPECT_NEAR(stats.MeanFrameMilliseconds(), 16.667, 1e-3);
  EXPECT_NEAR(stats.WorstWorkMilliseconds(), 10.0, 1e-9);
  EXPECT_NE(stats.Text().find("12 draw calls"), std::string::npos) << stats.Text();
  EXPECT_NE(stats.Text().find("60 fps"), std::string::npos) << stats.Text();
}

}  // namespace
