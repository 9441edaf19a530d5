/*
 * Controller files are fed to the resource cache as text and loaded by key, then compared with a
 * direct read of the same text by the asset type. One good file goes all the way into a running
 * component, where its trigger has to change the state. A broken file has to fail on both routes
 * and name the same place in the JSON.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::AnimationControllerAsset;
using engine::Resources;

// The same members as the JSON form, wrapped as every resource file is.
constexpr const char* kWorkerFile = R"({"type": "AnimationControllerAsset", "fields": {
  "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Speed", "type": "float", "defaultFloat": 0.5}],
  "clips": [{"name": "Walk", "length": 0.6, "loop": true, "events": [{"time": 0.3, "function": "Step"}]}],
  "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"}],
              "anyState": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}],
                            "canTransitionToSelf": false}]}]
}})";

class AnimationResourcesTest : public testkit::WorldFixture {
 protected:
  // Registration happens before a test body runs, because a file names its type as a string that
  // the loader has to look up.
  AnimationResourcesTest() { engine::TypeRegistry::Global().Use(&engine::RegisterAnimationTypes); }
  engine::ResourceCache& Cache() { return World().GetSystem<engine::ResourceCache>(); }
};

TEST_F(AnimationResourcesTest, AControllerFileLoadsThroughResourcesAsTheJsonFormReadsIt) {
  Cache().ProvideText("anim/Worker", kWorkerFile);
  const engine::Ref<AnimationControllerAsset> loaded = Resources::Load<AnimationControllerAsset>("anim/Worker");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->IsPlayable());

  std::string error;
  const auto read = AnimationControllerAsset::FromJsonText(kWorkerFile, error);
  ASSERT_NE(read, nullptr) << error;
  ASSERT_EQ(read->layers.size(), loaded->layers.size());
  // The file names the target state "Walk" as text, and both routes must turn that name into the
  // same destination.
  EXPECT_EQ(read->layers[0].anyState[0].destination, loaded->layers[0].anyState[0].destination);
  EXPECT_FLOAT_EQ(loaded->parameters[1].defaultFloat, 0.5f);
  // State 1 is "Walk", which names the clip holding the "Step" event; state 0 names no clip.
  EXPECT_EQ(loaded->ClipOf(loaded->layers[0].states[1]).events[0].function, "Step");

  auto& anim = CreateNode("worker").AddComponent<engine::AnimationController>();
  anim.controller = loaded;
  // The any-state transition is conditioned on this trigger, so it has to be set before the frame
  // that should leave "Idle".
  anim.SetTrigger("Walk");
  StepFrame();
  EXPECT_EQ(anim.GetCurrentStateName(), "Walk");
}

TEST_F(AnimationResourcesTest, AControllerFileWithADanglingNameFailsToLoadWithItsPlaceInTheFile) {
  Cache().ProvideText("anim/Broken", R"({"type": "AnimationControllerAsset", "fields": {
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Missing"}]}]}})");
  engine::LoadResult why;
  const auto loaded = Resources::Load<AnimationControllerAsset>("anim/Broken", why);
  EXPECT_FALSE(loaded) << "a content error fails the load like a malformed file";
  // Asserting the count first keeps the indexing below from reading an empty list.
  ASSERT_EQ(why.Errors().size(), 1u) << why.Message();
  EXPECT_EQ(why.Errors()[0].pointer, "/fields/layers/0/states/0/clip") << "the file's own pointer";
  EXPECT_NE(why.Errors()[0].file.find("anim/Broken"), std::string::npos);
  EXPECT_NE(why.Errors()[0].message.find("clip"), std::string::npos);

  std::string error;
  EXPECT_EQ(AnimationControllerAsset::FromJsonText(R"({"type": "AnimationControllerAsset", "fields": {
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Missing"}]}]}})",
                                                   error),
            nullptr);
  // Searching backwards from position 0 can match only at the start, so the message must begin
  // with the pointer, whatever text follows it.
  EXPECT_EQ(error.rfind("/fields/layers/0/states/0/clip", 0), 0u) << error;
}

}  // namespace
