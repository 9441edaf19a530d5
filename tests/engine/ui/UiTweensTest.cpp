/*
 * Starts tweens on UI components, advances the world by fixed spans and reads the animated
 * properties part way and after the end. The cases cover running while time is paused, reaching
 * exact end values, being killed in mid-flight and losing the target element.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Ease;
using engine::RectTransform;
using engine::Vec2;
namespace UiTweens = engine::UiTweens;

class UiTweensTest : public uitest::UiFixture {};

TEST_F(UiTweensTest, AnUnscaledSlideRunsWhileTheGameIsPaused) {
  RectTransform& panel = Element("Panel");
  RectTransform& other = Element("Other");
  // Scaled time stands still from here, so the second panel serves as the control for the unscaled
  // one.
  World().GetTime().timeScale = 0.0f;

  UiTweens::AnchorPosY(panel, 600.0f, 0.3f).From(-2000.0f).SetEase(Ease::OutBack).SetUnscaledTime();
  UiTweens::AnchorPosY(other, 600.0f, 0.3f);
  // From takes effect at once: the start value is visible before any time is stepped.
  EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().y, -2000.0f);
  StepSeconds(0.15);
  // Half way, a linear slide would still be at -700; a positive value shows that the ease runs
  // ahead.
  EXPECT_GT(panel.GetAnchoredPosition().y, 0.0f);
  StepSeconds(0.2);

  EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(panel.GetNode().GetLocalPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(other.GetAnchoredPosition().y, 0.0f);
}

TEST_F(UiTweensTest, FillColourAndAlphaTweensReachTheirEnds) {
  RectTransform& ringRect = Element("Ring");
  auto& ring = ringRect.GetNode().AddComponent<engine::ImageElement>();
  ring.SetFillAmount(0.0f);
  auto& label = Element("Label").GetNode().AddComponent<engine::TextLabel>();
  auto& group = ringRect.GetNode().AddComponent<engine::CanvasGroup>();

  UiTweens::Fill(ring, 1.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::ColorTo(label, {1, 0, 0, 1}, 0.4f);
  UiTweens::Fade(group, 0.0f, 0.5f);
  StepSeconds(0.5);
  // The tolerance allows for the half-second mark falling between whole frames.
  EXPECT_NEAR(ring.GetFillAmount(), 0.5f, 0.02f);
  // This brings the total to 1.1 s, past the longest tween of 1 s.
  StepSeconds(0.6);

  EXPECT_FLOAT_EQ(ring.GetFillAmount(), 1.0f);
  EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(UiTweensTest, KillingTheComponentsTweensStopsThemWhereTheyAre) {
  RectTransform& panel = Element("Panel");
  UiTweens::Size(panel, {300, 300}, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  // The component is the key for the kill, and the result is the number of tweens stopped.
  EXPECT_EQ(engine::Tweens::Kill(panel), 1u);
  const Vec2 size = panel.GetSizeDelta();
  StepSeconds(1.0);
  EXPECT_EQ(panel.GetSizeDelta(), size);
  EXPECT_GT(size.x, 100.0f);
  // Staying below 300 shows that the kill did not jump to the end value.
  EXPECT_LT(size.x, 300.0f);
}

TEST_F(UiTweensTest, ATweenOfADestroyedElementEndsQuietly) {
  RectTransform& panel = Element("Panel");
  engine::TweenHandle slide = UiTweens::AnchorPos(panel, {0, 500}, 1.0f);
  StepFrame();
  World().Destroy(panel.GetNode());
  // Well short of the slide's 1 s, so an inactive handle cannot mean that it simply ran out. The
  // panel reference must not be used after the destroy.
  StepSeconds(0.2);
  EXPECT_FALSE(slide.IsActive());
}

}  // namespace
