/*
 * Tests where the tuning of carried stacks comes from and how sequencer fields are read from scene
 * data. SequencerHelper loads the StackingConfig resource on first use and hands out the same
 * object from then on; if the resource cannot be used, it logs that and falls back to built-in
 * values. The resource text therefore has to be provided before the first call to Stacking().
 * Helper, tuning and cache all belong to the current world, so a restarted world begins again with
 * none of them.
 */
#include "framework/core/StackingConfig.h"

#include <memory>

#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CarryBackProductSequencer.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/ProductNodeSequencer.h"
#include "framework/core/SequencerHelper.h"
#include "framework/core/ShelfSequencer.h"
#include "framework/core/StackLayoutTypes.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace isles::stacktest {
namespace {

// Without StackFixture: these tests decide what the resources hold.
class StackingConfigTest : public testkit::WorldFixture {
 protected:
  // The type has to be registered before a resource can name "StackingConfig" as its type.
  StackingConfigTest() { engine::TypeRegistry::Global().Use(&RegisterStackLayoutTypes); }
  engine::ResourceCache& Cache() { return World().GetSystem<engine::ResourceCache>(); }
};

TEST_F(StackingConfigTest, TheTuningLoadsOnceFromTheResourcesRootWithItsCurves) {
  Cache().ProvideText("StackingConfig", R"({"type": "StackingConfig", "fields": {
      "AnimDuration": 0.5, "MaxElevation": 2, "MaxLean": 0.25,
      "MoveCurve": {"keys": [[0, 0, 2, 2], [1, 1, 0, 0]]},
      "ElevationChange": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]},
      "StackLeanCurve": {"keys": [[0, 0, 1, 1], [2, 2, 1, 1]]},
      "ScrambleCharacterStacks": true, "MaxScrambleAngle": [5, 30, 5]}})");
  StackingConfig& config = SequencerHelper::Stacking();
  EXPECT_FLOAT_EQ(config.AnimDuration, 0.5f);
  EXPECT_FLOAT_EQ(config.MaxElevation, 2.0f);
  EXPECT_FLOAT_EQ(config.MaxLean, 0.25f);
  EXPECT_NEAR(config.ElevationChange.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(config.StackLeanCurve.Evaluate(1.5f), 1.5f, 1e-5f);
  // The move curve leaves its first key with slope 2 and reaches the last with slope 0. A cubic
  // through these passes 0.75 at the halfway time, well above straight progress.
  EXPECT_GT(config.MoveCurve.Evaluate(0.5f), 0.5f) << "eases out";
  EXPECT_TRUE(config.ScrambleCharacterStacks);
  EXPECT_FLOAT_EQ(config.MaxScrambleAngle.y, 30.0f);
  EXPECT_EQ(&SequencerHelper::Stacking(), &config) << "loaded once";
  // A direct load returns the helper's own object and not a copy, so a change made through one is
  // seen through the other.
  EXPECT_EQ(engine::Resources::Load<StackingConfig>("StackingConfig").Get(), &config);
}

TEST_F(StackingConfigTest, WithoutTheAssetTheBuiltInTuningIsUsedAndTheGapReported) {
  // Providing a resource of another type under this name also keeps the shipped file from being
  // loaded in its place.
  Cache().ProvideText("StackingConfig", R"({"type": "ProductItem"})");  // not a StackingConfig
  Log().Clear();
  const StackingConfig& config = SequencerHelper::Stacking();
  EXPECT_TRUE(Log().Has("carried stacks use built-in tuning"));
  EXPECT_FLOAT_EQ(config.AnimDuration, 0.3f);
  EXPECT_NEAR(config.MoveCurve.Evaluate(0.25f), 0.25f, 1e-5f) << "straight progress";
  EXPECT_NEAR(config.ElevationChange.Evaluate(0.0f), 0.0f, 1e-6f) << "the arc starts on the start";
  EXPECT_NEAR(config.ElevationChange.Evaluate(1.0f), 0.0f, 1e-6f) << "and ends on the target";
  EXPECT_NEAR(config.StackLeanCurve.Evaluate(0.0f), 0.0f, 1e-6f) << "no lean at rest";
  // Cleared again so that the next check sees just what the second call logs.
  Log().Clear();
  SequencerHelper::Stacking();
  EXPECT_FALSE(Log().Has("built-in tuning")) << "reported once";
}

TEST_F(StackingConfigTest, TheShippedTuningLoadsFromTheContentFolder) {
  engine::LoadResult why;
  // No text is provided here, so the load reaches the real content. These checks guard hand-edited
  // data: a move curve ending below 1 would stop flights short of their target, and an elevation
  // other than 0 at either end would make products jump.
  engine::Ref<StackingConfig> shipped = engine::Resources::Load<StackingConfig>("StackingConfig", why);
  ASSERT_TRUE(shipped) << why.Message();
  EXPECT_GT(shipped->AnimDuration, 0.0f);
  EXPECT_NEAR(shipped->MoveCurve.Evaluate(1.0f), 1.0f, 1e-5f) << "flights end on their target";
  EXPECT_NEAR(shipped->ElevationChange.Evaluate(0.0f), 0.0f, 1e-5f) << "flights start without a jump";
  EXPECT_NEAR(shipped->ElevationChange.Evaluate(1.0f), 0.0f, 1e-5f);
}

TEST_F(StackingConfigTest, EachWorldHasItsOwnHelperAndTuning) {
  Cache().ProvideText("StackingConfig", R"({"type": "StackingConfig", "fields": {"AnimDuration": 0.7}})");
  EXPECT_FLOAT_EQ(SequencerHelper::Stacking().AnimDuration, 0.7f);
  SequencerHelper& first = SequencerHelper::Instance();
  EXPECT_EQ(first.GetNode().GetName(), "SequencerHelper");
  EXPECT_EQ(&SequencerHelper::Instance(), &first);
  // The old helper is gone after this, so the reference named first must not be used below. The
  // text is provided again because the new world has a cache of its own.
  RestartWorld();
  // Asked before the new tuning is provided. The 0.2 read below shows that counting flights did
  // not load the tuning too early.
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
  Cache().ProvideText("StackingConfig", R"({"type": "StackingConfig", "fields": {"AnimDuration": 0.2}})");
  EXPECT_FLOAT_EQ(SequencerHelper::Stacking().AnimDuration, 0.2f);
  EXPECT_EQ(SequencerHelper::Instance().GetWorld(), &World());
}

TEST_F(StackingConfigTest, SceneDataSetsTheSequencersEditorFieldsByName) {
  engine::TypeRegistry::Global().Use(&RegisterFrameworkCoreTypes);
  // Field names in scene data must match the registered ones letter for letter, and they differ
  // between types: the player's sequencer takes its capacity from "capactiy", the pile and the
  // worker from "capacity".
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [
      {"name": "Player", "components": [{"type": "ProductContainer"},
          {"type": "PlayerCarryProductSequencer",
           "fields": {"isLeaning": true, "capactiy": 8, "offset": [0, 1.2, -0.3]}}]},
      {"name": "Pile", "components": [{"type": "ProductContainer"},
          {"type": "ProductNodeSequencer", "fields": {"_stackingOffsetX": 0.4, "xStackingLimit": 2, "capacity": 12}}]},
      {"name": "Shelf", "components": [{"type": "ProductContainer"},
          {"type": "ShelfSequencer", "fields": {"nodes": ["Shelf/A", "Shelf/B"], "jumpHeight": 0.5}}],
       "children": [{"name": "A"}, {"name": "B"}]},
      {"name": "Worker", "components": [{"type": "ProductContainer"},
          {"type": "CarryBackProductSequencer", "fields": {"stackHeight": 6, "capacity": 9}}]}]})"),
            "");
  auto* carry = World().FindByPath("Player")->GetComponent<PlayerCarryProductSequencer>();
  ASSERT_NE(carry, nullptr);
  EXPECT_TRUE(carry->isLeaning);
  EXPECT_EQ(carry->GetCapacity(), 8);
  EXPECT_FLOAT_EQ(carry->offset.y, 1.2f);
  auto* pile = World().FindByPath("Pile")->GetComponent<ProductNodeSequencer>();
  EXPECT_FLOAT_EQ(pile->_stackingOffsetX, 0.4f);
  EXPECT_EQ(pile->xStackingLimit, 2);
  EXPECT_EQ(pile->GetCapacity(), 12);
  auto* shelf = World().FindByPath("Shelf")->GetComponent<ShelfSequencer>();
  // A shelf's capacity is its number of slots; the data sets no capacity for it.
  EXPECT_EQ(shelf->GetCapacity(), 2);
  // The shelf names its slots by path before its children appear in the data, so the references
  // have to be resolved after the nodes are built.
  EXPECT_EQ(shelf->nodes[1].Get(), World().FindByPath("Shelf/B"));
  EXPECT_EQ(World().FindByPath("Worker")->GetComponent<CarryBackProductSequencer>()->stackHeight, 6);
}

}  // namespace
}  // namespace isles::stacktest
