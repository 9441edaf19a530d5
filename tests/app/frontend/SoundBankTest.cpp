#include <cmath>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/frontend/MusicLoop.h"
#include "app/frontend/SoundBank.h"

namespace {

using isles::SoundSamples;

TEST(SoundBank, ClipNamesFindTheirSounds) {
  struct Case {
    const char* name;
    const char* kind;
  };
  const Case cases[] = {{"Chop", "chop"},         {"Mine", "mine"},    {"StoneDrop", "stone"},
                        {"WoodDrop", "wood"},     {"Coin", "coin"},    {"Unlock", "fanfare"},
                        {"Walk", "footsteps"},    {"Segway", "motor"}, {"ChestOpen", "chest"},
                        {"ButtonClick", "click"}, {"Pop", "pop"},      {"Ticket", "ticket"},
                        {"Rescue", "cheer"},      {"Music", "music"},  {"Whatever", "blip"}};
  isles::SoundBank bank;
  for (const Case& c : cases) EXPECT_EQ(bank.Find(c.name).kind, c.kind) << c.name;
}

TEST(SoundBank, EverySoundIsAudibleAndInRangeAndTheLoopsAreSeamless) {
  isles::SoundBank bank;
  bank.WaitForMusic();
  for (const char* kind : {"chop", "mine", "stone", "wood", "coin", "fanfare", "footsteps", "motor", "click", "pop",
                           "chest", "ticket", "cheer", "error", "music", "blip"}) {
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

// The music loops for as long as the game runs: the seam must not be heard, neither as a click (a jump
// bigger than the tune makes anywhere) nor as a gap or a swell (the loudness on both sides of it alike).
// The music is made on a thread of its own so that the window opens without waiting for it: silent until
// Poll() finds it done, then the whole loop.
TEST(SoundBank, TheMusicArrivesWhenItsThreadIsDoneAndIsSilentTillThen) {
  isles::SoundBank bank;
  const SoundSamples& music = bank.Find("Music");
  for (int i = 0; i < 2000 && music.samples.empty(); ++i) {
    bank.Poll();
    if (music.samples.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(music.samples.size(), std::size_t(isles::MusicLoop::kBars) * isles::MusicLoop::kBeatsPerBar *
                                      isles::MusicLoop::kSamplesPerBeat);
  EXPECT_EQ(&bank.Find("Music"), &music);
}

TEST(SoundBank, TheMusicLoopsWithoutASeam) {
  isles::SoundBank bank;
  bank.WaitForMusic();
  const SoundSamples& music = bank.Kind("music");
  ASSERT_TRUE(music.loopable);
  const std::vector<float>& s = music.samples;
  ASSERT_EQ(s.size(), std::size_t(isles::MusicLoop::kBars) * isles::MusicLoop::kBeatsPerBar *
                          isles::MusicLoop::kSamplesPerBeat);
  const double seconds = double(s.size()) / isles::SoundBank::kSampleRate;
  EXPECT_GT(seconds, 60.0) << "long enough not to grow tiresome";

  // Steps between neighbours, the wrap counted as one of them.
  std::vector<float> steps(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) steps[i] = std::fabs(s[(i + 1) % s.size()] - s[i]);
  const float seam = steps.back();
  std::vector<float> sorted = steps;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 99 / 100, sorted.end());
  EXPECT_LE(seam, sorted[sorted.size() * 99 / 100]) << "the wrap jumps more than 99 % of the tune's own steps";

  const auto rms = [&s](std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += double(s[(from + i) % s.size()]) * s[(from + i) % s.size()];
    return std::sqrt(sum / count);
  };
  // The seam is a bar line like any other: its loudness before and after, in 50 ms, is within what the bar
  // lines inside the tune show (the end does not fade out, the start does not swell in).
  const std::size_t window = isles::SoundBank::kSampleRate / 20;
  const std::size_t bar = std::size_t(isles::MusicLoop::kBeatsPerBar) * isles::MusicLoop::kSamplesPerBeat;
  double quietestBefore = 1.0, biggestRise = 0.0, biggestFall = 0.0;
  for (int line = 1; line < isles::MusicLoop::kBars; ++line) {
    const double before = rms(line * bar - window, window), after = rms(line * bar, window);
    quietestBefore = std::min(quietestBefore, before);
    biggestRise = std::max(biggestRise, after / before);
    biggestFall = std::max(biggestFall, before / after);
  }
  const double before = rms(s.size() - window, window), after = rms(0, window);
  EXPECT_GE(before, quietestBefore * 0.9) << "the tune still sounds at its end";
  EXPECT_LE(after / before, biggestRise * 1.05) << before << " before, " << after << " after";
  EXPECT_LE(before / after, biggestFall * 1.05) << before << " before, " << after << " after";
}

}  // namespace
