/*
 * Drives the mixer as a caller would: SetVoices passes the full list of current voices, then Mix
 * renders a block whose samples are checked. Voices are matched by id between calls, so a known id
 * plays on, a new one starts at its given time and a missing one fades out. Ramp sounds reveal the
 * position being read, constant sounds reveal the gain. Sounds are passed by pointer, and each
 * test declares them before the mixer so that they outlive it.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/frontend/SoundBank.h"
#include "app/frontend/VoiceMixer.h"

namespace {

using isles::MixInput;
using isles::SoundSamples;
using isles::VoiceMixer;

SoundSamples Ramp(int length, bool loop = false) {
  SoundSamples s;
  // Sample i holds i / 100, so an output at volume 1 times 100 is the source position.
  for (int i = 0; i < length; ++i) s.samples.push_back(static_cast<float>(i) / 100.0f);
  s.loopable = loop;
  return s;
}

std::vector<float> Mix(VoiceMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, AVoiceAtPitchOnePlaysItsSamplesScaledByItsVolume) {
  const SoundSamples sound = Ramp(10);
  VoiceMixer mixer(1000, 1000);
  // The fields are id, sound, volume, pitch, loop and start time in seconds. A new voice begins at
  // its full volume, without a glide.
  mixer.SetVoices({{1, &sound, 0.5f, 1.0f, false, 0.0f}});
  const std::vector<float> out = Mix(mixer, 12);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], 0.5f * i / 100.0f, 1e-6f) << i;
  EXPECT_EQ(out[10], 0.0f) << "a one-shot stops at its end";
  EXPECT_EQ(out[11], 0.0f);
}

TEST(VoiceMixer, PitchAndRatesSetTheStepThroughTheSound) {
  struct Case {
    int outputRate, soundRate;
    float pitch;
    float step;  // source samples per output sample
  };
  // The step is the size of the pitch times sound rate over output rate: 1 * 1000 / 2000 = 0.5.
  // Positions between samples are interpolated, so the second output is then 0.005. A negative
  // pitch still plays forwards.
  const Case cases[] = {{1000, 1000, 2.0f, 2.0f},
                        {1000, 1000, 0.5f, 0.5f},
                        {2000, 1000, 1.0f, 0.5f},
                        {1000, 2000, 1.0f, 2.0f},
                        {1000, 1000, -1.0f, 1.0f}};
  const SoundSamples sound = Ramp(100);
  for (const Case& c : cases) {
    VoiceMixer mixer(c.outputRate, c.soundRate);
    mixer.SetVoices({{1, &sound, 1.0f, c.pitch, false, 0.0f}});
    const std::vector<float> out = Mix(mixer, 8);
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(out[i], c.step * i / 100.0f, 1e-5f) << "pitch " << c.pitch << " sample " << i;
  }
}

TEST(VoiceMixer, ALoopWrapsAroundItsEnd) {
  const SoundSamples sound = Ramp(4, true);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &sound, 1.0f, 1.0f, true, 0.0f}});
  const std::vector<float> out = Mix(mixer, 10);
  const float expected[] = {0.0f, 0.01f, 0.02f, 0.03f, 0.0f, 0.01f, 0.02f, 0.03f, 0.0f, 0.01f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(VoiceMixer, ANewVoiceStartsWhereTheEngineSaysItIs) {
  const SoundSamples sound = Ramp(100);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &sound, 1.0f, 1.0f, false, 0.05f}});
  // 0.05 seconds at 1000 samples per second is sample 50, whose value is 0.5.
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.5f, 1e-6f);
}

TEST(VoiceMixer, AVoiceTheEngineDropsFadesOutInsteadOfStoppingDead) {
  SoundSamples loud;
  loud.samples.assign(10000, 0.8f);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &loud, 1.0f, 1.0f, true, 0.0f}});
  // The output is dropped; the call only gets the voice playing before it is removed.
  Mix(mixer, 10);
  mixer.SetVoices({});
  const std::vector<float> out = Mix(mixer, 10);
  const int ramp = static_cast<int>(VoiceMixer::kRampSeconds * 1000);  // 5 samples at 1 kHz
  for (int i = 1; i < 10; ++i) EXPECT_LE(out[i], out[i - 1]);
  // Losing a fifth of 0.8 per sample leaves 0.64 here, while a hard stop would give 0.
  EXPECT_GT(out[0], 0.5f);
  EXPECT_EQ(out[ramp], 0.0f);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(VoiceMixer, VolumeChangesGlide) {
  SoundSamples flat;
  flat.samples.assign(10000, 1.0f);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &flat, 0.0f, 1.0f, true, 0.0f}});  // muted
  EXPECT_EQ(Mix(mixer, 4)[3], 0.0f);
  mixer.SetVoices({{1, &flat, 1.0f, 1.0f, true, 0.0f}});
  const std::vector<float> out = Mix(mixer, 8);
  // The gain climbs by 0.2 per sample over the 5-sample ramp, starting with the first, so it
  // reaches 1 at index 4 and stays there.
  EXPECT_NEAR(out[0], 0.2f, 1e-6f);
  EXPECT_NEAR(out[4], 1.0f, 1e-6f);
  EXPECT_NEAR(out[7], 1.0f, 1e-6f);
}

TEST(VoiceMixer, AFinishedOneShotStaysSilentUntilTheEngineLetsItGo) {
  const SoundSamples sound = Ramp(3);
  VoiceMixer mixer(1000, 1000);
  const std::vector<MixInput> voices = {{7, &sound, 1.0f, 1.0f, false, 0.0f}};
  mixer.SetVoices(voices);
  Mix(mixer, 5);
  mixer.SetVoices(voices);  // the engine thinks the clip is longer
  // The finished voice must be remembered while its id is still listed; if it were forgotten, the
  // id would look new and play again.
  EXPECT_EQ(Mix(mixer, 5), std::vector<float>(5, 0.0f)) << "it must not start again";
  mixer.SetVoices({});
  Mix(mixer, 1);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(VoiceMixer, VoicesAddUpAndTheSumIsClamped) {
  SoundSamples a, b;
  a.samples.assign(100, 0.3f);
  b.samples.assign(100, 0.9f);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &a, 1.0f, 1.0f, false, 0.0f}, {2, &a, 1.0f, 1.0f, false, 0.0f}});
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.6f, 1e-6f);
  mixer.SetVoices(
      {{1, &a, 1.0f, 1.0f, false, 0.0f}, {2, &a, 1.0f, 1.0f, false, 0.0f}, {3, &b, 1.0f, 1.0f, false, 0.0f}});
  // 0.3 + 0.3 + 0.9 = 1.5, which is limited to 1.
  EXPECT_EQ(Mix(mixer, 1)[0], 1.0f);
}

TEST(VoiceMixer, AfterAResetTheSameIdIsANewVoice) {
  const SoundSamples sound = Ramp(100);
  VoiceMixer mixer(1000, 1000);
  mixer.SetVoices({{1, &sound, 1.0f, 1.0f, false, 0.0f}});
  Mix(mixer, 50);
  mixer.Reset();  // another world, whose voice 1 has just started
  mixer.SetVoices({{1, &sound, 1.0f, 1.0f, false, 0.0f}});
  // Without the reset the id would be matched to the running voice, at position 50.
  EXPECT_NEAR(mixer.PositionOf(1), 0.0, 1e-9);
  // Ten samples outlast the 5-sample fade, so just the new voice is left to count.
  Mix(mixer, 10);
  EXPECT_EQ(mixer.VoiceCount(), 1u) << "the old voice has faded out";
}

}  // namespace
