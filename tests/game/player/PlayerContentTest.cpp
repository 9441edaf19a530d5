// The player as the game ships it: the player, skin, animation, tree, HUD and audio templates of content/,
// put together in code and played through the joystick.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Haptics.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainer.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "game/player/GamePlayerSkin.h"
#include "game/player/MainResource.h"
#include "game/ui/AudioManager.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using engine::Vec3;

constexpr int kChopClip = 4;  // the audio list's tree-hit sound

class PlayerContentTest : public testkit::WorldFixture {
 protected:
  PlayerContentTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  static SceneNode& Spawn(const std::string& path, const Vec3& position = Vec3(0.0f)) {
    engine::Template* source = engine::Resources::Load<engine::Template>(path).Get();
    if (source == nullptr) throw std::runtime_error("no content template " + path);
    SceneNode& node = engine::Instantiate(*source);
    node.SetPosition(position);
    return node;
  }

  // Every chop sound started so far, each voice once.
  void CountChopSounds() {
    const isles::AudioManager* audio = isles::AudioManager::Instance();
    if (audio == nullptr) return;
    const engine::AudioClip* chop = audio->clips.at(kChopClip).Get();
    for (const engine::AudioVoice& voice : World().GetSystem<engine::AudioMixer>().Voices()) {
      if (voice.oneShot && voice.clip.Get() == chop) chopVoices.insert(voice.id);
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      StepFrame();
      CountChopSounds();
    }
  }

  int Taps() { return World().GetSystem<engine::Haptics>().LightTapCount(); }
  int Carried() { return player->container()->productCount(); }

  isles::GamePlayer* player = nullptr;
  std::set<std::uint32_t> chopVoices;
};

TEST_F(PlayerContentTest, WalkingBetweenTwoTreesChopsBothUntilTheStackIsFull) {
  Spawn("templates/ui/AudioManager");
  Spawn("templates/ui/MainHud");
  // The new game's start point is (1, 0, -6); the trees stand either side of (1, 0, -4), both in reach of a
  // swing landed there.
  isles::MainResource* trees[] = {
      Spawn("templates/world/Tree", {0.2f, 0.0f, -4.0f}).GetComponent<isles::MainResource>(),
      Spawn("templates/world/Tree", {1.8f, 0.0f, -4.0f}).GetComponent<isles::MainResource>()};
  SceneNode& playerNode = Spawn("templates/player/Player");
  player = playerNode.GetComponent<isles::GamePlayer>();
  ASSERT_NE(player, nullptr);
  engine::VirtualJoystick* stick = player->joystick.Get();
  ASSERT_NE(stick, nullptr) << "the template steers its player with its own joystick";
  Frames(2);
  ASSERT_NE(player->CurrentSkin.Get(), nullptr);
  ASSERT_EQ(playerNode.GetPosition().z, -6.0f);
  ASSERT_EQ(player->container()->Capacity(), 8);

  // Up the screen is +z with the camera unturned; letting go stops the body at once.
  const int tapsBefore = Taps();
  stick->Hold({0.0f, 1.0f});
  for (int i = 0; i < 600 && playerNode.GetPosition().z < -4.1f; ++i) Frames(1);
  stick->Release();
  Frames(5 * 60);

  EXPECT_NEAR(playerNode.GetPosition().z, -4.0f, 0.2f);
  // Four swings, each landing on both trees: the 4th hit uses each tree up just as the 8th log is thrown.
  for (isles::MainResource* tree : trees) {
    EXPECT_EQ(tree->hitCount, 4);
    EXPECT_FALSE(tree->isAvailable);
  }
  EXPECT_EQ(Carried(), 8);
  EXPECT_EQ(chopVoices.size(), 8u);
  // Each hit on a tree taps twice (the chop sound and the tree itself); each log landing on the stack once.
  EXPECT_EQ(Taps() - tapsBefore, 8 * 2 + 8);

  // Regrown trees are not chopped into a full stack.
  Frames(10 * 60);
  EXPECT_TRUE(trees[0]->isAvailable);
  EXPECT_EQ(Carried(), 8);
  EXPECT_EQ(chopVoices.size(), 8u);
  EXPECT_EQ(Taps() - tapsBefore, 24);
}

TEST_F(PlayerContentTest, ASwingShowsItsToolsTrailWhileTheBladeLandsOnceAndHidesItAfter) {
  struct Case {
    const char* resource;
    bool axe;
    float swingSeconds;  // the swing's cooldown, which the clip lasts
  };
  for (const Case c : {Case{"templates/world/Tree", true, 0.75f}, Case{"templates/world/Rock", false, 0.85f}}) {
    SCOPED_TRACE(c.resource);
    RestartWorld();
    // A metre in front of the new game's start point: inside its trigger from the first step.
    auto* resource = Spawn(c.resource, {1.0f, 0.0f, -5.0f}).GetComponent<isles::MainResource>();
    player = Spawn("templates/player/Player").GetComponent<isles::GamePlayer>();
    Frames(1);
    isles::GamePlayerSkin& skin = *player->CurrentSkin;
    SceneNode& trail = c.axe ? *skin.axeTrail : *skin.pickaxeTrail;

    // The tool's head (where its trail is), seen from the skin: +z is in front of the character.
    const auto head = [&] { return skin.GetNode().InverseTransformPoint(trail.GetPosition()); };
    bool trailBeforeHit = false;
    bool trailAtHit = false;
    std::optional<Vec3> headRaised;  // where the head is as the tool is first shown
    for (int frame = 0; frame < 60 * c.swingSeconds - 5 && resource->hitCount == 0; ++frame) {
      Frames(1);
      SceneNode& tool = c.axe ? *skin.axe : *skin.pickaxe;
      if (!headRaised && tool.IsActiveSelf()) headRaised = head();
      if (resource->hitCount == 0)
        trailBeforeHit = trailBeforeHit || trail.IsActiveSelf();
      else
        trailAtHit = trail.IsActiveSelf();
    }
    EXPECT_EQ(resource->hitCount, 1);
    EXPECT_TRUE(trailBeforeHit);
    EXPECT_TRUE(trailAtHit);
    // The stroke lands with the hit: the head came over from behind the hand to in front of the character.
    ASSERT_TRUE(headRaised.has_value());
    EXPECT_LT(headRaised->z, 0.0f);
    EXPECT_GT(head().z, 0.4f);
    EXPECT_TRUE((c.axe ? skin.axe : skin.pickaxe)->IsActiveSelf());

    Frames(static_cast<int>(60 * c.swingSeconds) - 30);  // the rest of the first swing, not the next one
    EXPECT_FALSE(trail.IsActiveSelf());
    EXPECT_EQ(resource->hitCount, 1);
  }
}

// The map has no ground collider: walking into a round solid (a bush's sphere) must slide the player round it
// at ground height, never lift it off the ground to fall through the world.
TEST_F(PlayerContentTest, WalkingIntoABushKeepsThePlayerOnTheGround) {
  SceneNode& bush = CreateNode("Bush");
  bush.SetPosition({1.1f, 0.25f, -4.0f});
  bush.SetLocalScale({1.0f, 0.7f, 1.1f});
  bush.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  SceneNode& playerNode = Spawn("templates/player/Player");
  player = playerNode.GetComponent<isles::GamePlayer>();
  ASSERT_NE(player, nullptr);
  Frames(2);
  engine::VirtualJoystick* stick = player->joystick.Get();
  ASSERT_NE(stick, nullptr);
  stick->Hold({0.0f, 1.0f});
  float lowest = 0.0f, highest = 0.0f;
  for (int i = 0; i < 3 * 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, playerNode.GetPosition().y);
    highest = std::max(highest, playerNode.GetPosition().y);
  }
  stick->Release();
  Frames(60);
  EXPECT_GT(playerNode.GetPosition().z, -3.0f) << "it got past the bush";
  EXPECT_FLOAT_EQ(lowest, 0.0f);
  EXPECT_FLOAT_EQ(highest, 0.0f);
  EXPECT_FLOAT_EQ(playerNode.GetPosition().y, 0.0f);
}

}  // namespace
