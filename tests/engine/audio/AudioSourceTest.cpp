/*
 * Starts clips on one source and reads the mixer's voice list to check how long voices live and
 * how loud and fast they play. A source has at most one main voice, started by Play, while each
 * PlayOneShot adds a voice of its own. Time moves in steps of 0.25 s, and a new voice does not
 * advance in the frame it starts in.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

class AudioSourceTest : public testkit::WorldFixture {
 protected:
  // Automatic playback is off for the shared source, so tests begin with no voice.
  AudioSourceTest() { source.playOnAwake = false; }
  // Frames of 0.25 s: exact in binary, so lengths come out exactly.
  void Frames(int count) { StepFrames(count, 0.25f); }

  AudioMixer& mixer = World().GetSystem<AudioMixer>();
  AudioClip step{"Step", 1.0f};
  AudioClip coin{"Coin", 0.5f};
  AudioSource& source = CreateNode("Channel").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthDividedByThePitch) {
  source.pitch = 2.0f;
  source.PlayOneShot(&step);
  ASSERT_EQ(mixer.Voices().size(), 1u);
  EXPECT_TRUE(source.IsPlaying());

  // The position is 0 after the first frame, 0.5 after the second and 1.0, the full length, after
  // the third.
  Frames(2);  // the frame it started in, then 0.25 s at double speed
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(mixer.Voices().empty());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
  source.clip = &coin;
  source.loop = true;
  source.Play();
  Frames(20);
  ASSERT_TRUE(source.IsPlaying());
  // Twenty frames are far longer than the 0.5 s clip, so the time must wrap.
  EXPECT_LT(source.GetTime(), coin.length);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(mixer.Voices().empty());
}

TEST_F(AudioSourceTest, PlayReplacesTheMainVoiceAndOneShotsPlayBesideIt) {
  source.clip = &step;
  source.loop = true;
  source.Play();
  source.PlayOneShot(&coin);
  source.PlayOneShot(&coin);
  source.Play();
  // Two one-shots and one main voice: the second Play replaced the first.
  EXPECT_EQ(mixer.Voices().size(), 3u);

  Frames(3);  // the one-shots are done after 0.5 s; the loop goes on
  ASSERT_EQ(mixer.Voices().size(), 1u);
  EXPECT_FALSE(mixer.Voices()[0].oneShot);
  EXPECT_TRUE(mixer.IsLooping(mixer.Voices()[0]));

  source.PlayOneShot(&coin);
  source.Stop();  // one-shots included
  EXPECT_TRUE(mixer.Voices().empty());
}

TEST_F(AudioSourceTest, DeactivatingTheSourceEndsItsVoices) {
  source.PlayOneShot(&step);
  source.GetNode().SetActive(false);
  EXPECT_TRUE(mixer.Voices().empty());

  source.PlayOneShot(&step);  // not active: logged, nothing plays
  EXPECT_TRUE(mixer.Voices().empty());
  EXPECT_TRUE(Log().Has("not active"));
}

TEST_F(AudioSourceTest, VolumesMultiplyUnderTheMasterVolumeAndMuteSilences) {
  source.volume = 0.5f;
  source.PlayOneShot(&step, 0.5f);
  const engine::AudioVoice& voice = mixer.Voices()[0];
  mixer.SetMasterVolume(0.8f);
  // 0.5 of the source times 0.5 of the one-shot times 0.8 of the master gives 0.2.
  EXPECT_FLOAT_EQ(mixer.EffectiveVolume(voice), 0.2f);

  source.mute = true;
  EXPECT_FLOAT_EQ(mixer.EffectiveVolume(voice), 0.0f);
  source.mute = false;
  mixer.SetMuted(true);
  EXPECT_FLOAT_EQ(mixer.EffectiveVolume(voice), 0.0f);
  // The master volume is clamped to 1.
  mixer.SetMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(mixer.GetMasterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, VoicesFollowPitchChangesAndRunOnRealTime) {
  source.PlayOneShot(&step);
  World().GetTime().timeScale = 0.0f;
  Frames(2);
  source.pitch = 0.5f;
  Frames(1);
  // At time scale 0 the second frame still adds 0.25; the third adds 0.25 at half speed, 0.125,
  // for 0.375 in all.
  EXPECT_FLOAT_EQ(mixer.Voices()[0].position, 0.375f);
  EXPECT_FLOAT_EQ(mixer.EffectivePitch(mixer.Voices()[0]), 0.5f);
}

TEST_F(AudioSourceTest, AVoiceWhoseClipWasFreedEnds) {
  // Ten seconds is too long for the voice to run out within the one frame stepped.
  auto clip = std::make_unique<AudioClip>("Temp", 10.0f);
  source.PlayOneShot(clip.get());
  clip.reset();
  Frames(1);
  EXPECT_TRUE(mixer.Voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenTheSourceIsEnabled) {
  auto& node = CreateNode("Music");
  // The node is inactive while the component is set up, so the clip is in place before the source
  // is enabled.
  node.SetActive(false);
  auto& music = node.AddComponent<AudioSource>();
  music.clip = &step;
  EXPECT_FALSE(music.IsPlaying());
  node.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
