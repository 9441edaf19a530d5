/*
 * A clip asset and a scene are both given as text, and loading the scene has to connect them: the
 * source finds its clip by resource key, starts without a call to play, and takes one looping
 * voice in the mixer.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/data/LoadResult.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/kit/WorldFixture.h"

namespace {

class AudioContentTest : public testkit::WorldFixture {
 protected:
  AudioContentTest() { engine::TypeRegistry::Global().Use(&engine::RegisterAudioTypes); }
};

TEST_F(AudioContentTest, ASourceFromSceneDataPlaysItsClipAsset) {
  // The clip goes in before the scene loads, because the scene refers to it by this key.
  World().GetSystem<engine::ResourceCache>().ProvideText("sounds/Walk",
                                                         R"({"type": "AudioClip", "fields": {"length": 0.75}})");
  const engine::LoadResult result = engine::SceneLoader::LoadText(World(), R"({"nodes": [
    {"name": "Steps", "components": [
      {"type": "AudioSource", "fields": {"clip": "sounds/Walk", "loop": true, "pitch": 1.5, "volume": 0.5}}]}
  ]})",
                                                                  "audio.json");
  ASSERT_TRUE(result) << result.Message();

  auto* source = World().FindByPath("Steps")->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(source->clip);
  // The asset's name is the last part of its key, so "sounds/Walk" gives "Walk".
  EXPECT_EQ(source->clip->GetName(), "Walk");
  EXPECT_FLOAT_EQ(source->clip->GetLength(), 0.75f);
  EXPECT_TRUE(source->IsPlaying());  // plays on awake
  const auto& voices = World().GetSystem<engine::AudioMixer>().Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(World().GetSystem<engine::AudioMixer>().IsLooping(voices[0]));
}

}  // namespace
