#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneNode.h"
#include "engine/input/Haptics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/player/MainResource.h"
#include "game/player/MaskController.h"
#include "tests/game/player/ResourceTestScene.h"

namespace {

using isles::MainResource;

class ResourceNodeTest : public resourcetest::ResourceScene {
 protected:
  // Period and respawn time are overwritten so that the timings below don't depend on the
  // template. A missing component throws because a gtest ASSERT can't be used in a function that
  // returns a value.
  MainResource& MakeTree(int spawnPeriod = 1) {
    MainResource* tree = FromContent("templates/world/Tree").GetComponent<MainResource>();
    if (tree == nullptr) throw std::runtime_error("the tree template has no MainResource");
    tree->resourceSpawnPeriod = spawnPeriod;
    tree->respawnTime = 3.0f;
    return *tree;
  }

  // Reads x on behalf of the whole scale: 0 for a piece knocked off, 1 for one fully grown. An
  // index past the last piece throws instead of reading out of bounds.
  static float PieceScale(const MainResource& node, std::size_t index) {
    return node.pieces.at(index)->GetLocalScale().x;
  }

  // False both for a disabled trigger and for a node that has none.
  static bool TriggerOn(const MainResource& node) { return node.trigger && node.trigger->IsEnabled(); }

  // The regrowth after the wait: one piece every 0.1 s, the last one growing for 0.15 s.
  static constexpr double kRegrowSeconds = 4 * 0.1 + 0.1;
};

TEST_F(ResourceNodeTest, TheTreeTemplateIsAFourPieceTreeWithATaggedTriggerCapsule) {
  MainResource& tree = MakeTree();
  EXPECT_EQ(tree.GetNode().GetTag(), "Tree");
  ASSERT_TRUE(tree.trigger);
  EXPECT_TRUE(tree.trigger->IsTrigger());
  EXPECT_EQ(tree.totalHitPoints, 4);
  // The tests index pieces 0 to 3, one per hit point, so fewer than four would make PieceScale
  // throw.
  EXPECT_GE(tree.pieces.size(), 4u);
  ASSERT_TRUE(tree.definition);
  EXPECT_EQ(tree.definition->GetName(), "Log");

  MainResource* rock = FromContent("templates/world/Rock").GetComponent<MainResource>();
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->GetNode().GetTag(), "Mine");
  EXPECT_EQ(rock->GetNode().GetLayer(), tree.GetNode().GetLayer());
  ASSERT_TRUE(rock->definition);
  EXPECT_EQ(rock->definition->GetName(), "Stone");
}

TEST_F(ResourceNodeTest, HitsThrowAProductOnEveryMultipleOfTheSpawnPeriodLandingThreeTenthsOfASecondLater) {
  struct Case {
    int period;
    std::vector<int> landedAfterHit;  // products in the stack once each hit's throw has landed
  };
  // With period 2, hits 2 and 4 throw, so the stack reads 0, 1, 1, 2. Period 0 means no hit throws
  // anything, although pieces still come off.
  const Case cases[] = {{1, {1, 2, 3, 4}}, {2, {0, 1, 1, 2}}, {0, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("period " + std::to_string(c.period));
    MainResource& tree = MakeTree(c.period);
    isles::ProductContainerRig& stack = MakeWorkerStack();
    StepFrame();
    int before = 0;
    for (std::size_t hit = 0; hit < c.landedAfterHit.size(); ++hit) {
      tree.OnHit(stack);
      // The two waits bracket the 0.3 s flight: at 0.25 s the count is still the old one, at 0.35
      // s the new product is in.
      StepSeconds(0.25);
      EXPECT_EQ(stack.productCount(), before) << "still in flight after hit " << hit + 1;
      StepSeconds(0.1);
      EXPECT_EQ(stack.productCount(), c.landedAfterHit[hit]) << "landed after hit " << hit + 1;
      // Pieces fall in index order, so the hit with index 0 must have shrunk piece 0.
      EXPECT_FLOAT_EQ(PieceScale(tree, hit), 0.0f) << "piece " << hit + 1 << " knocked off";
      before = c.landedAfterHit[hit];
      StepSeconds(0.4);
    }
    for (const auto& product : stack.products) {
      ASSERT_TRUE(product);
      EXPECT_EQ(product->definition->GetName(), "Log");
      EXPECT_TRUE(product->GetNode().IsChildOf(stack.GetNode()));
    }
  }
}

TEST_F(ResourceNodeTest, TheLastHitUsesTheTreeUpUntilItHasWaitedAndRegrownPieceByPiece) {
  MainResource& tree = MakeTree();
  isles::ProductContainerRig& stack = MakeWorkerStack();
  StepFrame();
  // Set by hand so that the check for false after the regrowth proves a reset.
  tree.isBusy = true;
  for (int hit = 1; hit <= 3; ++hit) tree.OnHit(stack);
  EXPECT_TRUE(tree.isAvailable);
  EXPECT_TRUE(TriggerOn(tree));

  // The fourth hit matches totalHitPoints. No frame is stepped before the checks, so the tree must
  // become unavailable and switch its trigger off inside OnHit itself.
  tree.OnHit(stack);
  EXPECT_FALSE(tree.isAvailable);
  EXPECT_FALSE(TriggerOn(tree));

  // This stops at 2.9 s of the 3.0 s wait, when no piece may have started to grow.
  StepSeconds(tree.respawnTime - 0.1);
  EXPECT_FALSE(tree.isAvailable);
  EXPECT_FALSE(TriggerOn(tree));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PieceScale(tree, i), 0.0f);

  // The pieces come back last first.
  StepSeconds(0.2);
  // Now at 3.1 s: piece 3 began at 3.0 s, while piece 0 is due at about 3.3 s because the starts
  // are 0.1 s apart.
  EXPECT_GT(PieceScale(tree, 3), 0.0f);
  EXPECT_FLOAT_EQ(PieceScale(tree, 0), 0.0f);
  EXPECT_FALSE(tree.isAvailable);

  // Reaches 3.6 s. The last piece starts at about 3.3 s and needs 0.15 s, so the regrowth should
  // be over by 3.45 s.
  StepSeconds(kRegrowSeconds);
  EXPECT_TRUE(tree.isAvailable);
  EXPECT_FALSE(tree.isBusy);
  EXPECT_TRUE(TriggerOn(tree));
  EXPECT_EQ(tree.hitCount, 0);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PieceScale(tree, i), 1.0f);
}

TEST_F(ResourceNodeTest, AHitOnAUsedUpTreeThrowsNothingAndTheTreeStillRegrows) {
  MainResource& tree = MakeTree();
  isles::ProductContainerRig& stack = MakeWorkerStack();
  StepFrame();
  for (int hit = 1; hit <= 4; ++hit) tree.OnHit(stack);
  StepSeconds(0.5);
  ASSERT_EQ(stack.productCount(), 4);

  // A fifth hit while the tree waits to regrow. The count must stay at 4 even after the time a
  // throw needs to land.
  tree.OnHit(stack);
  StepSeconds(0.5);
  EXPECT_EQ(stack.productCount(), 4);
  EXPECT_FALSE(tree.isAvailable);
  EXPECT_FALSE(TriggerOn(tree));

  // Counted from the fourth hit this ends at 4.5 s, well past the 3.0 s wait and the 0.5 s allowed
  // for the pieces.
  StepSeconds(tree.respawnTime + kRegrowSeconds);
  EXPECT_TRUE(tree.isAvailable);
  EXPECT_EQ(tree.hitCount, 0);
}

TEST_F(ResourceNodeTest, OnlyThePlayersHitsPlayTheHitSoundAndTapTheDevice) {
  FromContent("templates/ui/AudioManager");
  MainResource& tree = MakeTree();
  isles::ProductContainerRig& worker = MakeWorkerStack();
  isles::ProductContainerRig& player = MakePlayerStack();
  StepFrame();
  auto& haptics = World().GetSystem<engine::Haptics>();
  auto& mixer = World().GetSystem<engine::AudioMixer>();
  const int tapsBefore = haptics.LightTapCount();

  // The music plays on its own channel; the effects are the one-shots.
  const auto effects = [&mixer] {
    std::vector<const engine::AudioVoice*> found;
    for (const engine::AudioVoice& voice : mixer.Voices())
      if (voice.oneShot) found.push_back(&voice);
    return found;
  };

  tree.OnHit(worker);
  EXPECT_EQ(haptics.LightTapCount(), tapsBefore);
  EXPECT_TRUE(effects().empty());

  tree.OnHit(player);
  EXPECT_GT(haptics.LightTapCount(), tapsBefore);
  ASSERT_EQ(effects().size(), 1u);
  ASSERT_TRUE(effects()[0]->clip);
  EXPECT_EQ(effects()[0]->clip->GetName(), "Chop");
}

TEST_F(ResourceNodeTest, AnInstantRegrowthSkipsTheWaitAndStartsCountingHitsAfresh) {
  MainResource& tree = MakeTree();
  // With a 100 s wait, a regrowth within half a second can't be the ordinary one.
  tree.respawnTime = 100.0f;
  isles::ProductContainerRig& stack = MakeWorkerStack();
  StepFrame();

  // A whole tree still runs the sequence.
  tree.RespawnInit(true);
  StepSeconds(kRegrowSeconds);
  EXPECT_EQ(tree.hitCount, 0);
  EXPECT_TRUE(tree.isAvailable);

  tree.OnHit(stack);
  tree.OnHit(stack);
  StepSeconds(0.5);
  // Two hits have taken pieces 0 and 1 and left the tree available. The call must bring both back
  // and clear the count, though the tree was never used up.
  tree.RespawnInit(true);
  StepSeconds(kRegrowSeconds);
  EXPECT_EQ(tree.hitCount, 0);
  EXPECT_FLOAT_EQ(PieceScale(tree, 0), 1.0f);
  EXPECT_FLOAT_EQ(PieceScale(tree, 1), 1.0f);
}

TEST_F(ResourceNodeTest, ATreeThatEntersTheMasksTriggerRegrowsWithoutWaiting) {
  MainResource& tree = MakeTree();
  tree.respawnTime = 100.0f;
  isles::ProductContainerRig& stack = MakeWorkerStack();
  engine::SceneNode& mask = CreateNode("Mask");
  // Parked 50 units out with a radius of 3, the mask stays clear of the tree until it is moved on
  // purpose.
  mask.SetPosition({50.0f, 0.0f, 0.0f});
  mask.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  auto& volume = mask.AddComponent<engine::SphereCollider>();
  volume.SetTrigger(true);
  volume.SetRadius(3.0f);
  mask.AddComponent<isles::MaskController>();
  StepFrame();
  tree.OnHit(stack);
  tree.OnHit(stack);
  StepSeconds(0.5);
  ASSERT_EQ(tree.hitCount, 2);

  // Moving the node isn't enough: the overlap is found in the physics steps that follow. From then
  // on the regrowth needs no more than kRegrowSeconds, despite the 100 s wait.
  mask.SetPosition(tree.GetNode().GetPosition());
  StepPhysicsSteps(2);
  StepSeconds(kRegrowSeconds);
  EXPECT_EQ(tree.hitCount, 0);
  EXPECT_FLOAT_EQ(PieceScale(tree, 0), 1.0f);
  EXPECT_FLOAT_EQ(PieceScale(tree, 1), 1.0f);
}

// Fixture with a mask whose material sits at queue 3100, so a masked renderer is expected at 3101
// and an untouched one at the geometry queue. The tests choose the masking option first and call
// Init afterwards, since Init applies it.
class MaskRenderOrderTest : public resourcetest::ResourceScene {
 protected:
  MaskRenderOrderTest() {
    maskMaterial.renderQueue = 3100;
    maskNode = &CreateNode("Mask");
    mask = &maskNode->AddComponent<isles::MaskController>();
    mask->maskMat = &maskMaterial;
  }

  engine::MeshRenderer& MakeRenderer(const char* name, const char* tag = "Untagged") {
    engine::SceneNode& node = CreateNode(name);
    node.SetTag(tag);
    return node.AddComponent<engine::MeshRenderer>();
  }

  engine::Material maskMaterial;
  engine::SceneNode* maskNode = nullptr;
  isles::MaskController* mask = nullptr;
};

TEST_F(MaskRenderOrderTest, ListedRenderersAreDrawnRightAfterTheMask) {
  engine::MeshRenderer& listed = MakeRenderer("Listed");
  engine::MeshRenderer& other = MakeRenderer("Other");
  mask->maskingOption = isles::MaskingOptions::Objects;
  // Membership in this list decides the outcome; the second renderer differs only in being left
  // out.
  mask->objectsMasked = {&listed};
  mask->Init();
  EXPECT_EQ(listed.GetMaterial().renderQueue, 3101);
  EXPECT_EQ(other.GetMaterial().renderQueue, engine::Material::kGeometryQueue);
  EXPECT_EQ(isles::MaskController::Instance.Get(), mask);
}

TEST_F(MaskRenderOrderTest, UnderAMaskMaterialTheListedRenderersHideWhereTheMaskCoversThemAndKeepTheirLook) {
  for (const engine::MaskRole role : {engine::MaskRole::None, engine::MaskRole::Mask}) {
    SCOPED_TRACE(role == engine::MaskRole::Mask ? "mask material" : "plain material");
    maskMaterial.maskRole = role;
    engine::MeshRenderer& fog = MakeRenderer("Fog");
    engine::Material fogLook;
    fogLook.color = engine::Color{0.9f, 0.9f, 1.0f, 0.8f};
    fogLook.transparent = true;
    fog.sharedMaterials = {&fogLook};
    mask->objectsMasked = {&fog};
    mask->Init();
    const engine::Material& own = fog.GetMaterial();
    EXPECT_EQ(own.maskRole,
              role == engine::MaskRole::Mask ? engine::MaskRole::HiddenByMask : engine::MaskRole::None);
    EXPECT_TRUE(own.transparent);
    EXPECT_FLOAT_EQ(own.color.a, 0.8f);
    EXPECT_EQ(fogLook.maskRole, engine::MaskRole::None) << "the shared material stays as it was";
  }
}

TEST_F(MaskRenderOrderTest, UnderTagEveryTaggedRendererIsDrawnAfterTheMaskAndNodesWithoutOneAreSkipped) {
  engine::MeshRenderer& tagged = MakeRenderer("Tagged", "Island");
  engine::MeshRenderer& untagged = MakeRenderer("Untagged");
  // A tagged node without a renderer makes sure that Init copes with a lookup that finds no
  // MeshRenderer.
  CreateNode("TaggedEmpty").SetTag("Island");
  mask->maskingOption = isles::MaskingOptions::Tag;
  mask->Tag = "";
  mask->Init();
  EXPECT_EQ(tagged.GetMaterial().renderQueue, engine::Material::kGeometryQueue) << "an empty tag masks nothing";

  // The second Init on the same mask shows that the tag is read again at each call.
  mask->Tag = "Island";
  mask->Init();
  EXPECT_EQ(tagged.GetMaterial().renderQueue, 3101);
  EXPECT_EQ(untagged.GetMaterial().renderQueue, engine::Material::kGeometryQueue);
}

}  // namespace
