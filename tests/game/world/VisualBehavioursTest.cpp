/*
 * Checks small scene behaviours by adding each to a node, letting it run and reading back the
 * node, the screen or the log. Covered are setting up the player character, spinning and bobbing,
 * timed removal, capping the screen width and choosing a camera's filter. The tests share a
 * fixture that registers the component types first and restores the global screen settings
 * afterwards. Most advance the world frame by frame, but the character set-up acts as soon as its
 * node is switched on.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImageFilter.h"
#include "engine/render/Material.h"
#include "game/world/AutoDestroy.h"
#include "game/world/AutoRotate.h"
#include "game/world/CharacterCreator.h"
#include "game/world/PostFilter.h"
#include "game/world/ResolutionLimitter.h"
#include "game/world/VisualBehaviourTypes.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using engine::Vec3;

// A component the set-up node hands on to the player: public fields are copied, the private one is not.
class Footsteps final : public engine::Component {
 public:
  // These defaults differ from the values MakeCreator sets (5 and "sand"), so a copied component
  // can be told from a newly made one.
  int stepsPerSecond = 2;
  std::string surface = "grass";
  float hidden() const { return hidden_; }
  void SetHidden(float v) { hidden_ = v; }
  // The private field is registered as well, marked NonPublic. The copy can therefore see it and
  // has to leave it out on purpose.
  static void Register(engine::TypeRegistry& types) {
    types.ComponentClass<Footsteps>("CharacterCreatorTestFootsteps")
        .Field("stepsPerSecond", &Footsteps::stepsPerSecond)
        .Field("surface", &Footsteps::surface)
        .Field("hidden_", &Footsteps::hidden_, engine::Access::NonPublic);
  }

 private:
  float hidden_ = 0.0f;
};

void RegisterTestTypes(engine::TypeRegistry& types) {
  types.Use(&isles::RegisterVisualBehaviourTypes);
  Footsteps::Register(types);
}

class VisualBehaviourTest : public testkit::WorldFixture {
 protected:
  VisualBehaviourTest() { engine::TypeRegistry::Global().Use(&RegisterTestTypes); }
  // ResolutionLimitter changes the global screen, so its size must not leak into later tests.
  ~VisualBehaviourTest() override { engine::Screen::ResetToDefaults(); }
};

// --- CharacterCreator
// ----------------------------------------------------------------------------------------

class CharacterCreatorTest : public VisualBehaviourTest {
 protected:
  // Everything the creator refers to has to exist before MakeCreator switches it on: the template,
  // the animation controller and the follow camera.
  CharacterCreatorTest() {
    // A model whose top is 1.8 m up: a 1.8 m body standing on the ground.
    testkit::ProvideResourceJson("templates/TestHero", R"({"name": "Hero", "children": [
        {"name": "Body", "transform": {"position": [0, 0.9, 0], "scale": [0.5, 1.8, 0.5]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box"}}]},
        {"name": "Cap", "transform": {"position": [0, 1.7, 0], "scale": 0.2},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere"}}]}]})");
    // The resource cache owns the asset; the fixture keeps a plain pointer only to compare with
    // later.
    controller = &static_cast<engine::AnimationControllerAsset&>(World().GetSystem<engine::ResourceCache>().Provide(
        "anim/Hero", std::make_unique<engine::AnimationControllerAsset>()));
    followCamera = &CreateNode("Follow Camera").AddComponent<engine::VirtualCamera>();
  }

  // The set-up node as a scene would have it: fields set, then created.
  isles::CharacterCreator& MakeCreator(bool withTemplate = true) {
    SceneNode& node = CreateNode("Character Creator");
    // The node is off while its fields are set, because the creator would otherwise run with an
    // empty prefab and no camera.
    node.SetActive(false);
    auto& creator = node.AddComponent<isles::CharacterCreator>();
    // Without a template the prefab stays unset, which is the case
    // WithNeitherAPlayerNorATemplateNothingHappens needs.
    if (withTemplate) creator.prefab = engine::Resources::Load<engine::Template>("templates/TestHero").Get();
    creator.vCamPlayer = followCamera;
    creator.animatorController = controller;
    auto& steps = node.AddComponent<Footsteps>();
    steps.stepsPerSecond = 5;
    steps.surface = "sand";
    steps.SetHidden(3.0f);
    // Switching the node on runs the creator at once, so tests can look for the player without
    // stepping a frame.
    node.SetActive(true);
    return creator;
  }

  engine::AnimationControllerAsset* controller = nullptr;
  engine::VirtualCamera* followCamera = nullptr;
};

TEST_F(CharacterCreatorTest, WithoutAPlayerItCreatesOneFromItsTemplateReadyToMove) {
  isles::CharacterCreator& creator = MakeCreator();

  SceneNode* player = World().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetName(), "Player");
  // The player stands at the top of the scene, not under the node that created it.
  EXPECT_EQ(player->GetParent(), nullptr);
  EXPECT_EQ(followCamera->follow.Get(), player);

  auto* animator = player->GetComponent<engine::AnimationController>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller.Get(), controller);
  EXPECT_FALSE(animator->applyRootMotion);

  auto* body = player->GetComponent<engine::PhysicsBody>();
  ASSERT_NE(body, nullptr);
  // Physics may not turn the body at all, nor move it up or down; it can only slide along the
  // ground plane.
  EXPECT_EQ(body->GetFreezeRotation(), glm::bvec3(true, true, true));
  EXPECT_EQ(body->GetFreezePosition(), glm::bvec3(false, true, false));

  auto* capsule = player->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->GetAxis(), 1);
  // The capsule is measured from the model: it reaches from the ground to 1.8, so the height is
  // 1.8 and the centre lies half way up at 0.9. Axis 1 is y, so the capsule stands upright.
  EXPECT_NEAR(capsule->GetHeight(), 1.8f, 1e-4f);
  EXPECT_NEAR(glm::distance(capsule->GetCenter(), Vec3(0.0f, 0.9f, 0.0f)), 0.0f, 1e-4f);

  // A creator that has done its work switches its own node off; one that could not leaves it on,
  // as the test without a template shows.
  EXPECT_FALSE(creator.GetNode().IsActiveSelf());
}

TEST_F(CharacterCreatorTest, ThePlayerGetsACopyOfTheOtherComponentsWithTheirPublicFields) {
  MakeCreator();
  SceneNode& player = *World().FindWithTag("Player");
  auto* steps = player.GetComponent<Footsteps>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->stepsPerSecond, 5);
  EXPECT_EQ(steps->surface, "sand");
  EXPECT_EQ(steps->hidden(), 0.0f) << "non-public fields are not copied";
  // The creator itself must not be among the copied components.
  EXPECT_EQ(player.GetComponent<isles::CharacterCreator>(), nullptr);
}

TEST_F(CharacterCreatorTest, AnExistingPlayerIsUsedAndKeepsItsBodyColliderAndComponents) {
  SceneNode& existing = CreateNode("Hero In Scene");
  existing.SetTag("Player");
  // The body, the box collider and Footsteps all differ from what the creator would add, so any
  // replacement or change would show in the checks below.
  auto& body = existing.AddComponent<engine::PhysicsBody>();
  body.SetKinematic(true);
  auto& box = existing.AddComponent<engine::BoxCollider>();
  auto& ownSteps = existing.AddComponent<Footsteps>();

  MakeCreator();

  std::vector<SceneNode*> players;
  World().FindAllWithTag("Player", players);
  ASSERT_EQ(players.size(), 1u) << "nothing is created";
  EXPECT_EQ(players[0], &existing);
  EXPECT_EQ(existing.GetName(), "Hero In Scene");
  EXPECT_EQ(existing.GetComponent<engine::PhysicsBody>(), &body);
  EXPECT_TRUE(body.IsKinematic());
  // The creator freezes axes only on a body it adds itself; this one keeps all positions free.
  EXPECT_EQ(body.GetFreezePosition(), glm::bvec3(false));
  // Asking for the base class finds the box, so the player already counts as having a collider and
  // gets no capsule.
  EXPECT_EQ(existing.GetComponent<engine::Collider>(), &box);
  EXPECT_EQ(existing.GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_EQ(existing.GetComponent<Footsteps>(), &ownSteps);
  EXPECT_EQ(ownSteps.stepsPerSecond, 2) << "a component the player has is left as it is";
  EXPECT_EQ(followCamera->follow.Get(), &existing);
  // What the player lacked is still added: only parts that are already there are left alone.
  ASSERT_NE(existing.GetComponent<engine::AnimationController>(), nullptr);
}

TEST_F(CharacterCreatorTest, WithNeitherAPlayerNorATemplateNothingHappens) {
  isles::CharacterCreator& creator = MakeCreator(false);
  EXPECT_EQ(World().FindWithTag("Player"), nullptr);
  EXPECT_FALSE(followCamera->follow);
  EXPECT_TRUE(creator.GetNode().IsActiveSelf());
  EXPECT_TRUE(Log().Has("no template"));
}

// --- AutoRotate
// ----------------------------------------------------------------------------------------------

class AutoRotateTest : public VisualBehaviourTest {
 protected:
  // The parent is tilted by 90 degrees about z, so the node's own up axis and the world's point in
  // different directions. A turn about the wrong one cannot pass unnoticed.
  isles::AutoRotate& MakeRotator(const Vec3& startAngles = Vec3(0.0f)) {
    SceneNode& parent = CreateNode("Tilted");
    parent.SetEulerAngles({0.0f, 0.0f, 90.0f});
    SceneNode& node = CreateNode("Coin", &parent);
    node.SetLocalEulerAngles(startAngles);
    return node.AddComponent<isles::AutoRotate>();
  }
  // Heading about the y axis in degrees, from -180 to 180: 0 when facing +z and 90 when facing +x.
  // It is meaningful only for rotations about y, as in these tests.
  static float Yaw(const engine::Quat& rotation) {
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
};

TEST_F(AutoRotateTest, OneThatNeitherSpinsNorBobsOnlyGetsAWholeDegreeTurnAtStart) {
  // The start turn is random, so the check is repeated on eight new nodes; a single one might land
  // on a whole degree by chance.
  for (int seed = 0; seed < 8; ++seed) {
    isles::AutoRotate& rotator = MakeRotator();
    SceneNode& node = rotator.GetNode();
    StepFrame();
    const engine::Quat turned = node.GetLocalRotation();
    const Vec3 up = turned * Vec3(0, 1, 0);
    EXPECT_NEAR(glm::distance(up, Vec3(0, 1, 0)), 0.0f, 1e-4f) << "the turn is about the node's up axis";
    float yaw = Yaw(turned);
    // Brings the heading into the 0 to 360 range before it is compared with the nearest whole
    // degree.
    if (yaw < 0.0f) yaw += 360.0f;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);
    EXPECT_EQ(node.GetLocalPosition(), Vec3(0.0f));

    StepFrames(5);
    // An exact comparison is right here: an idle rotator must not write its rotation again, not
    // even with a rounding error.
    EXPECT_EQ(node.GetLocalRotation(), turned) << "and then stays still";
  }
}

TEST_F(AutoRotateTest, ASpinnerTurnsByItsStepEveryFrameAboutItsOwnAxes) {
  isles::AutoRotate& rotator = MakeRotator();
  rotator.isRotating = true;
  rotator.rotateSpeed = {0.0f, 3.0f, 0.0f};
  // The speed is a step per frame, not per second: 10 frames of 3 degrees make 30. A spinner gets
  // no random start turn, so the result is exact.
  StepFrames(10);
  EXPECT_NEAR(Yaw(rotator.GetNode().GetLocalRotation()), 30.0f, 1e-3f);
}

TEST_F(AutoRotateTest, AWorldSpaceSpinnerTurnsAboutTheWorldAxesWhateverItsParent) {
  isles::AutoRotate& rotator = MakeRotator();
  rotator.isRotating = true;
  rotator.isWorldSpace = true;
  rotator.rotateSpeed = {0.0f, 3.0f, 0.0f};
  SceneNode& node = rotator.GetNode();
  const engine::Quat before = node.GetRotation();
  StepFrames(10);
  // A turn about the world's axes is multiplied on the left of the starting rotation; on the right
  // it would be about the node's own, tilted axes.
  const engine::Quat expected = engine::QuatFromEulerDegrees({0.0f, 30.0f, 0.0f}) * before;
  // A quaternion and its negative stand for the same rotation, so the absolute dot product is
  // compared: 1 means equal.
  EXPECT_NEAR(std::abs(glm::dot(node.GetRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(AutoRotateTest, ABobberRisesThenFallsByItsAmountForAsLongAsItLives) {
  isles::AutoRotate& rotator = MakeRotator();
  rotator.isRotating = true;  // no random turn
  rotator.isBouncing = true;
  rotator.bounceAmount = 0.5f;
  rotator.bounceDuration = 1.0f;
  SceneNode& node = rotator.GetNode();

  // After half of the one-second rise OutSine gives sin(45°), about 0.707, so y is near 0.35. A
  // linear rise would reach only 0.25 and fail the check.
  StepSeconds(0.5);
  EXPECT_GT(node.GetLocalPosition().y, 0.3f) << "OutSine: more than half way up after half the time";

  // Over four more seconds: peaks at the full height, lows back at the start, never beyond either.
  float highest = node.GetLocalPosition().y, lowest = highest, previous = highest;
  int peaks = 0, lows = 0;
  bool rising = true;
  for (double t = 0.0; t < 4.0; t += kFrameTime) {
    StepFrame();
    const float y = node.GetLocalPosition().y;
    // A change of direction means the previous frame was the turning point, so it is the previous
    // height that is compared with the top or the bottom.
    if (rising && y < previous) {
      ++peaks;
      EXPECT_NEAR(previous, 0.5f, 1e-3f);
    } else if (!rising && y > previous) {
      ++lows;
      EXPECT_NEAR(previous, 0.0f, 1e-3f);
    }
    // Two equal heights leave the direction as it was, so a flat moment at an extreme is not taken
    // for a turn.
    if (y != previous) rising = y > previous;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
    previous = y;
  }
  // Rising and falling take one second each. From 0.5 s to 4.5 s the tops come at 1 s and 3 s and
  // the lows at 2 s and 4 s, two of each.
  EXPECT_GE(peaks, 2);
  EXPECT_GE(lows, 2);
  EXPECT_LE(highest, 0.5f + 1e-4f);
  EXPECT_GE(lowest, -1e-4f);
}

// --- AutoDestroy
// ---------------------------------------------------------------------------------------------

struct LifetimeCase {
  float timeToDestroy;
};

class AutoDestroyTest : public VisualBehaviourTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(AutoDestroyTest, TheNodeIsRemovedItsLifetimeAfterItStarts) {
  SceneNode& effect = CreateNode("Effect");
  CreateNode("Spark", &effect);
  effect.AddComponent<isles::AutoDestroy>().timeToDestroy = GetParam().timeToDestroy;
  // The reference turns false once the node is destroyed, so it can be tested afterwards where a
  // plain pointer could not.
  engine::Ref<SceneNode> node = &effect;

  // The two steps bracket the moment of removal: with a lifetime of 3 s the node must still exist
  // at 2.95 s and be gone by 3.05 s.
  StepSeconds(GetParam().timeToDestroy - 0.05);
  EXPECT_TRUE(node);
  StepSeconds(0.1);
  EXPECT_FALSE(node);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, AutoDestroyTest,
                         ::testing::Values(LifetimeCase{3.0f}, LifetimeCase{0.5f}, LifetimeCase{2.5f}));

TEST_F(VisualBehaviourTest, AutoDestroyLivesThreeSecondsByDefault) {
  EXPECT_FLOAT_EQ(isles::AutoDestroy().timeToDestroy, 3.0f);
}

// --- ResolutionLimitter
// --------------------------------------------------------------------------------------

struct ResolutionCase {
  int width, height, maxWidth;
  int expectedWidth, expectedHeight;
  bool logged;
};

class ResolutionLimitterTest : public VisualBehaviourTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionLimitterTest, AWiderScreenIsCappedKeepingItsAspect) {
  const ResolutionCase& c = GetParam();
  engine::Screen::Set(c.width, c.height, engine::Screen::kDefaultDpi);
  // The width limit is set before the first frame, in which the component applies it.
  CreateNode("Resolution").AddComponent<isles::ResolutionLimitter>()._maxWidth = c.maxWidth;
  StepFrame();

  EXPECT_EQ(engine::Screen::Width(), c.expectedWidth);
  EXPECT_EQ(engine::Screen::Height(), c.expectedHeight);
  const std::string line =
      "RESOLUTION set to: " + std::to_string(c.expectedWidth) + " : " + std::to_string(c.expectedHeight);
  // Checked both ways: a screen that is left alone must not log the line either.
  EXPECT_EQ(Log().Has(line), c.logged);
  if (c.logged) {
    EXPECT_EQ(engine::Screen::GetFullScreenMode(), engine::FullScreenMode::FullScreenWindow);
  }
}

// The height is scaled by the same factor as the width: 3120 * 720 / 1440 = 1560, and 2400 * 1000
// / 1080 = 2222.2, which becomes 2222. A screen exactly as wide as the limit is left alone, and a
// limit of 0 means no cap.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionLimitterTest,
                         ::testing::Values(ResolutionCase{1440, 3120, 720, 720, 1560, true},
                                           ResolutionCase{1080, 1920, 720, 720, 1280, true},
                                           ResolutionCase{1080, 2400, 1000, 1000, 2222, true},
                                           ResolutionCase{720, 1280, 720, 720, 1280, false},
                                           ResolutionCase{1080, 1920, 0, 1080, 1920, false}));

// --- PostFilter
// ----------------------------------------------------------------------------------------------

TEST_F(VisualBehaviourTest, TheFrontEndGetsTheFilterOfAnEnabledPostFilterOnTheCameraElseAPlainCopy) {
  auto& material = static_cast<engine::Material&>(
      World().GetSystem<engine::ResourceCache>().Provide("materials/Sepia", std::make_unique<engine::Material>()));
  SceneNode& cameraNode = CreateNode("Main Camera");
  EXPECT_EQ(isles::PostFilter::For(cameraNode), nullptr);

  auto& post = cameraNode.AddComponent<isles::PostFilter>();
  EXPECT_EQ(isles::PostFilter::For(cameraNode), nullptr) << "no filter: a plain copy";
  post.filter = &material;
  EXPECT_EQ(isles::PostFilter::For(cameraNode), &material);
  // The front end knows no game class: it finds the filter as the engine's ImageFilter.
  const auto* seen = cameraNode.GetComponent<engine::ImageFilter>();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->FilterMaterial(), &material);
  // A disabled component yields no material by either route, even through the pointer fetched
  // while it was enabled, so the front end falls back to a plain copy.
  post.SetEnabled(false);
  EXPECT_EQ(isles::PostFilter::For(cameraNode), nullptr);
  EXPECT_EQ(seen->FilterMaterial(), nullptr);
}

}  // namespace
