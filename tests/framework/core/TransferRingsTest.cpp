// The progress label: one ring per key node, nested 10% larger per ring shown, restarted by a new wait.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "tests/framework/core/TransferTestScene.h"

namespace transfertest {
namespace {

using engine::SceneNode;

class TransferRingsTest : public TransferTest {
 protected:
  static float Width(engine::ImageElement& ring) { return ring.GetRectTransform().GetSizeDelta().x; }
};

// At a pick-up point the ring is keyed by the interactor, so two interactors have two rings at
// once. The second is one tenth larger, 100 against 110, so that it shows around the first.
TEST_F(TransferRingsTest, ASecondInteractorAtAPickUpPointGetsItsOwnRingATenthLarger) {
  auto& point =
      MakePoint({.definitions = {&plank}, .ownCapacity = 5, .ownContents = {&plank, &plank}, .supply = true});
  SceneNode& first = MakeInteractor("First", 5);
  SceneNode& second = MakeInteractor("Second", 5);
  RecordingProgressCanvas& label = LabelOf(point);

  point.Activate(first);
  // This head start is what makes the first ring fuller than the second at the end.
  StepSeconds(0.1);
  point.Activate(second);

  engine::ImageElement* firstRing = label.RingOf(first);
  engine::ImageElement* secondRing = label.RingOf(second);
  ASSERT_NE(firstRing, nullptr);
  ASSERT_NE(secondRing, nullptr);
  EXPECT_FLOAT_EQ(Width(*firstRing), 100.0f);
  EXPECT_FLOAT_EQ(Width(*secondRing), 110.0f);
  // The copy has to hang beside its template to be laid out in the same place on the label.
  EXPECT_EQ(secondRing->GetNode().GetParent(), label.progressImage->GetNode().GetParent());
  EXPECT_TRUE(secondRing->GetNode().IsActiveSelf()) << "a copy of the hidden template is shown";
  EXPECT_GT(firstRing->GetFillAmount(), secondRing->GetFillAmount());
}

TEST_F(TransferRingsTest, ARingFillsLinearlyFromZeroOverTheWait) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& player = MakeInteractor("Player", 5, {&log, &log});
  point.Activate(player);
  // At a drop-off point the ring is keyed by the point's own node, not by the player.
  engine::ImageElement* ring = LabelOf(point).RingOf(point.GetNode());
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->GetFillAmount(), 0.0f) << "the template's fill does not carry over";

  StepSeconds(0.15);

  // 0.15 s is half of the 0.3 s wait. One frame is worth about 0.056 of the ring, so the tolerance
  // allows for being one frame off.
  EXPECT_NEAR(ring->GetFillAmount(), 0.5f, 0.06f);
}

TEST_F(TransferRingsTest, DemandMovesOfSeveralInteractorsShareOneRingThatRestartsWithEachWait) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 10, .demand = true});
  SceneNode& first = MakeInteractor("First", 5, {&log, &log});
  SceneNode& second = MakeInteractor("Second", 5, {&log, &log});
  RecordingProgressCanvas& label = LabelOf(point);
  point.Activate(first);
  StepSeconds(0.2);
  engine::ImageElement* ring = label.RingOf(point.GetNode());
  ASSERT_NE(ring, nullptr);
  // About 0.2 / 0.3 = 0.67 by now. Without a clearly filled ring the later check for 0 would not
  // prove a restart.
  ASSERT_GT(ring->GetFillAmount(), 0.5f);

  // The second interactor's wait uses the same key, the point, so the existing ring starts over
  // instead of a second, larger one appearing.
  point.Activate(second);

  EXPECT_EQ(label.RingOf(point.GetNode()), ring);
  EXPECT_EQ(label.containersDict.size(), 1u);
  EXPECT_FLOAT_EQ(ring->GetFillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(Width(*ring), 100.0f);
}

TEST_F(TransferRingsTest, StoppingARingDestroysItsCopyAndTheNextRingStartsAtTheBaseSizeAgain) {
  auto& point = MakePoint({.definitions = {&plank}, .ownCapacity = 5, .ownContents = {&plank}, .supply = true});
  SceneNode& player = MakeInteractor("Player", 5);
  RecordingProgressCanvas& label = LabelOf(point);
  label.StartProgress(player, 1.0f);
  SceneNode& copy = label.RingOf(player)->GetNode();
  // The reference turns false once the node is destroyed, which a plain pointer could not tell.
  const engine::Ref<SceneNode> copyRef(copy);

  label.StopProgress(player, false);
  // The copy's destruction is checked a frame later, after the world has had a chance to carry it
  // out.
  StepFrame();

  EXPECT_FALSE(copyRef);
  EXPECT_TRUE(label.containersDict.empty());
  label.StartProgress(player, 1.0f);
  // The size goes by the rings shown at the moment, not by how many were ever started; otherwise
  // this one would be 110 wide.
  EXPECT_FLOAT_EQ(Width(*label.RingOf(player)), 100.0f);
  label.StopProgress(point.GetNode(), true);  // no ring under that key: nothing happens
  EXPECT_EQ(label.containersDict.size(), 1u);
}

TEST_F(TransferRingsTest, TheBaseLabelShowsNothing) {
  SceneNode& node = CreateNode("Label");
  auto& label = node.AddComponent<isles::ProductProgressCanvasBase>();
  label.progressImage = &CreateNode("Ring", &node).AddComponent<engine::ImageElement>();
  label.productImage = &CreateNode("Icon", &node).AddComponent<engine::ImageElement>();

  label.SetProductDefiniton(&log);
  label.StartProgress(node, 1.0f);

  EXPECT_TRUE(label.containersDict.empty());
  EXPECT_EQ(label.productImage->sprite, "");
  // Just the ring and the icon made above: the base class accepts the calls but makes no copy of
  // the ring.
  EXPECT_EQ(node.GetChildCount(), 2u);
}

}  // namespace
}  // namespace transfertest
