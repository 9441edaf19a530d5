#include <cmath>

#include <gtest/gtest.h>

#include "app/frontend/SoundBank.h"

namespace {

using isles::SoundSamples;

TEST(SoundBank, ClipNamesFindTheirSounds) {
  struct Case {
    const char* name;
    const char* kind;
  };
  const Case cases[] = {{"Chop", "chop"},     {"Mine", "mine"},       {"StoneDrop", "stone"},  {"WoodDrop", "wood"},
                        {"Coin", "coin"},     {"Unlock", "fanfare"},  {"Walk", "footsteps"}, {"Segway", "motor"},
                        {"ChestOpen", "chest"}, {"ButtonClick", "click"}, {"Pop", "pop"},      {"Ticket", "ticket"},
                        {"Rescue", "cheer"},
                        {"Whatever", "blip"}};
  isles::SoundBank bank;
  for (const Case& c : cases) EXPECT_EQ(bank.Find(c.name).kind, c.kind) << c.name;
}

TEST(SoundBank, EverySoundIsAudibleAndInRangeAndTheLoopsAreSeamless) {
  isles::SoundBank bank;
  for (const char* kind : {"chop", "mine", "stone", "wood", "coin", "fanfare", "footsteps", "motor", "click", "pop",
                           "chest", "ticket", "cheer", "error", "blip"}) {
    const SoundSamples& s = bank.Kind(kind);
    ASSERT_EQ(s.kind, kind);
    float peak = 0.0f;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << kind;
    EXPECT_LE(peak, 1.0f) << kind;
    if (s.loopable) {
      // Wrapping from the last sample to the first is no bigger a jump than the sound makes anyway.
      float biggestStep = 0.0f;
      for (std::size_t i = 1; i < s.samples.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(s.samples[i] - s.samples[i - 1]));
      EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), biggestStep * 1.01f) << kind;
    }
  }
}

}  // namespace
