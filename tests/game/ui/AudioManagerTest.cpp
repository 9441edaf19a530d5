/*
 * Checks the sound manager through its class-wide calls, which act on the one current instance. A
 * call picks a clip by index and plays it on one of two sources: a one-shot effect with an
 * optional rising pitch, or a loop that holds a single clip. The results are read back from the
 * mixer's voices, the effect source's pitch and the count of light taps. Most tests build a
 * manager by hand with nine generated clips; the last one loads the game's template to compare its
 * clip list with the indices in use.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/input/Haptics.h"
#include "game/ui/AudioManager.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::AudioManager;

class AudioManagerTest : public uitest::UiTest {
 protected:
  AudioManager& MakeManager(const std::string& name = "Audio") {
    engine::SceneNode& node = CreateNode(name);
    // Switching the node off delays creation until SetActive(true) below, when both sources and
    // the clips are in place. Without it the manager would be created with empty fields.
    node.SetActive(false);  // fields first, as a scene sets them before creation runs
    auto& manager = node.AddComponent<AudioManager>();
    manager.source = &CreateNode("Effects", &node).AddComponent<engine::AudioSource>();
    manager.sourceLoop = &CreateNode("Loop", &node).AddComponent<engine::AudioSource>();
    manager.sourceLoop->loop = true;
    // Nine clips make 0 to 8 the valid indices, which the out-of-range test relies on when it asks
    // for 9.
    for (int i = 0; i < 9; ++i) manager.clips.emplace_back(&Clip("Clip" + std::to_string(i)));
    node.SetActive(true);
    return manager;
  }
  // The cache takes ownership of the clip and the manager's list refers to it there. The key
  // contains the name, so a second manager's clips are provided under the same keys.
  engine::AudioClip& Clip(const std::string& name) {
    auto& cache = World().GetSystem<engine::ResourceCache>();
    return static_cast<engine::AudioClip&>(
        cache.Provide("sounds/" + name, std::make_unique<engine::AudioClip>(name, 0.5f)));
  }
  // Returns pointers to the mixer's voices, not copies, so fetch a new list after playing,
  // stopping or stepping.
  std::vector<const engine::AudioVoice*> VoicesOf(const engine::AudioSource& source) {
    std::vector<const engine::AudioVoice*> out;
    for (const engine::AudioVoice& voice : World().GetSystem<engine::AudioMixer>().Voices()) {
      if (voice.source == &source) out.push_back(&voice);
    }
    return out;
  }
  float EffectPitch(AudioManager& manager) { return manager.source->pitch; }
};

TEST_F(AudioManagerTest, TheFirstManagerIsTheInstanceAndASecondOneRemovesItsOwnNode) {
  AudioManager& first = MakeManager("First");
  AudioManager& second = MakeManager("Second");
  // A Ref turns false when its node is removed, whereas the plain reference to the second manager
  // must not be touched after the frame below.
  engine::Ref<engine::SceneNode> secondNode = &second.GetNode();
  StepFrame();
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_FALSE(secondNode);
}

TEST_F(AudioManagerTest, AnEffectPlaysItsClipOnceOnTheEffectChannelWithALightTap) {
  AudioManager& manager = MakeManager();
  AudioManager::PlayAudioClip(5, false);

  const auto voices = VoicesOf(*manager.source);
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0]->oneShot);
  EXPECT_EQ(voices[0]->clip.Get(), manager.clips[5].Get());
  EXPECT_EQ(World().GetSystem<engine::Haptics>().LightTapCount(), 1);
}

TEST_F(AudioManagerTest, QuickPitchedEffectsRiseByFourPercentEach) {
  AudioManager& manager = MakeManager();
  // Each pitch is the previous one times 1.04: 1.04, then 1.04 × 1.04 = 1.0816, then 1.124864. The
  // half-second steps keep the series within its two-second limit.
  const float expected[] = {1.04f, 1.0816f, 1.124864f};
  for (float pitch : expected) {
    AudioManager::PlayAudioClip(2, true);
    EXPECT_FLOAT_EQ(EffectPitch(manager), pitch);
    StepSeconds(0.5);
  }
}

TEST_F(AudioManagerTest, ThePitchFallsBackToOneTwoSecondsAfterTheLastPitchedEffect) {
  AudioManager& manager = MakeManager();
  AudioManager::PlayAudioClip(3, true);
  StepSeconds(1.0);
  AudioManager::PlayAudioClip(3, true);
  // At 2.9 s the first effect's two seconds are long over, but the second effect, played at 1.0 s,
  // holds the pitch until 3.0 s. The next step passes that point, to 3.05 s.
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(EffectPitch(manager), 1.0816f) << "the second effect restarted the two seconds";
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(EffectPitch(manager), 1.0f);

  AudioManager::PlayAudioClip(3, true);
  EXPECT_FLOAT_EQ(EffectPitch(manager), 1.04f) << "a new series starts from 1";
}

TEST_F(AudioManagerTest, AnUnpitchedEffectInASeriesResetsThePitchToOne) {
  AudioManager& manager = MakeManager();
  AudioManager::PlayAudioClip(2, true);
  AudioManager::PlayAudioClip(2, true);
  // The unpitched effect does more than play at 1: it ends the series, so the next pitched one
  // gives 1.04 and not 1.124864.
  AudioManager::PlayAudioClip(5, false);
  EXPECT_FLOAT_EQ(EffectPitch(manager), 1.0f);
  AudioManager::PlayAudioClip(2, true);
  EXPECT_FLOAT_EQ(EffectPitch(manager), 1.04f);
}

TEST_F(AudioManagerTest, TheLoopChannelPlaysOneClipAtATimeUntilStopped) {
  AudioManager& manager = MakeManager();
  AudioManager::PlayAudioClipLoop(0);
  // Starting clip 8 replaces clip 0 without a stop in between, so the source never has two loops
  // sounding together.
  AudioManager::PlayAudioClipLoop(8);
  auto voices = VoicesOf(*manager.sourceLoop);
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0]->clip.Get(), manager.clips[8].Get());
  EXPECT_FALSE(voices[0]->oneShot);

  AudioManager::StopAudioClipLoop();
  EXPECT_TRUE(VoicesOf(*manager.sourceLoop).empty());
}

TEST_F(AudioManagerTest, AClipIndexOutsideTheListPlaysNothingAndIsLogged) {
  AudioManager& manager = MakeManager();
  // The two calls cover both ends of the range: 9 equals the list size and -1 lies below it. A
  // refused effect gives no tap either.
  AudioManager::PlayAudioClip(9, false);
  AudioManager::PlayAudioClipLoop(-1);
  EXPECT_TRUE(VoicesOf(*manager.source).empty());
  EXPECT_TRUE(VoicesOf(*manager.sourceLoop).empty());
  EXPECT_EQ(Log().Count("no audio clip at index"), 2);
  EXPECT_EQ(World().GetSystem<engine::Haptics>().LightTapCount(), 0);
}

TEST_F(AudioManagerTest, WithoutAManagerTheClassWideCallsDoNothing) {
  // The calls are static and may come when no manager exists, so each has to check for an instance
  // before using a source or the haptics.
  AudioManager::PlayAudioClip(1, true);
  AudioManager::PlayAudioClipLoop(0);
  AudioManager::StopAudioClipLoop();
  EXPECT_TRUE(World().GetSystem<engine::AudioMixer>().Voices().empty());
  EXPECT_EQ(World().GetSystem<engine::Haptics>().LightTapCount(), 0);
}

TEST_F(AudioManagerTest, TheGamesSoundListHasTheClipsAtTheIndicesTheGameUses) {
  FromContent("templates/ui/AudioManager");
  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Callers name sounds by number, so reordering the template's list would play wrong sounds
  // without any error. This table pins the numbers to clip names and must change together with the
  // list.
  const std::pair<int, const char*> uses[] = {{0, "Walk"}, {1, "Unlock"},    {2, "StoneDrop"}, {3, "WoodDrop"},
                                              {5, "Coin"}, {7, "ChestOpen"}, {8, "Segway"}};
  for (const auto& [index, name] : uses) {
    // The size is checked before indexing and the entry before it is followed, so a short list or
    // an empty slot fails cleanly.
    ASSERT_LT(static_cast<std::size_t>(index), manager->clips.size());
    ASSERT_TRUE(manager->clips[index]) << index;
    EXPECT_EQ(manager->clips[index]->GetName(), name) << index;
  }
  ASSERT_TRUE(manager->sourceLoop);
  EXPECT_TRUE(manager->sourceLoop->loop);
  AudioManager::PlayAudioClipLoop(0);
  EXPECT_EQ(VoicesOf(*manager->sourceLoop).size(), 1u);
}

}  // namespace
