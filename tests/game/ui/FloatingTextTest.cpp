/*
 * Checks the short texts that rise and fade in the scene, the spawner that makes them, and the
 * rotating loading icon. A spawner is given the content template, copies it for each request and
 * returns the text component, whose node, label and picture the tests then watch as time is
 * stepped. The icon is driven by physics steps instead of frame time.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/ui/LoadingIconRotater.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::FloatingText;
using isles::FloatingTextSpawner;

class FloatingTextTest : public uitest::UiTest {
 protected:
  FloatingTextSpawner& MakeSpawner(const std::string& name = "Spawner") {
    auto& spawner = CreateNode(name).AddComponent<FloatingTextSpawner>();
    spawner.floatingTextWithSpritePrefab =
        engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
    return spawner;
  }
};

TEST_F(FloatingTextTest, TheFirstSpawnerCreatedIsTheOneCallersUse) {
  FloatingTextSpawner& first = MakeSpawner("First");
  MakeSpawner("Second");
  EXPECT_EQ(FloatingTextSpawner::instance.Get(), &first);
}

TEST_F(FloatingTextTest, ASpawnedTextStandsAtThePositionPlusTheOffsetWithItsTextAndDuration) {
  // The position and the offset add up per axis: (4, 0, -2) + (0, 1, 0) = (4, 1, -2).
  FloatingText* text = MakeSpawner().SpawnFloatingText("+250", {4.0f, 0.0f, -2.0f}, {0.0f, 1.0f, 0.0f}, 2.5f);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetNode().GetParent(), nullptr);
  EXPECT_EQ(text->GetNode().GetPosition(), engine::Vec3(4.0f, 1.0f, -2.0f));
  EXPECT_EQ(text->text->text, "+250");
  EXPECT_FLOAT_EQ(text->duration, 2.5f);
}

TEST_F(FloatingTextTest, ATextRisesOneAndAHalfMetresFadesOverItsLastHalfSecondAndThenRemovesItself) {
  FloatingText& text = *MakeSpawner().SpawnFloatingText("+250", {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.5f);
  // The text removes its own node at the end, so the final check needs a Ref that turns false.
  engine::Ref<engine::SceneNode> node = &text.GetNode();
  engine::TextLabel& label = *text.text;
  engine::ImageElement& picture = *text.sprRenderer;

  // With a duration of 2.5 s the fade starts at 2.0 s, so both alphas are still 1 here. The height
  // starts at 2 + 1 = 3 and ends at 3 + 1.5 = 4.5.
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f) << "no fading before the last half second";
  EXPECT_FLOAT_EQ(picture.color.a, 1.0f);
  EXPECT_GT(node->GetPosition().y, 3.0f);
  EXPECT_LT(node->GetPosition().y, 4.5f);

  // Now at 2.45 s, with 0.05 s of the half-second fade left, so both alphas are nearly zero.
  StepSeconds(0.55);
  EXPECT_LT(label.color.a, 0.2f);
  EXPECT_LT(picture.color.a, 0.2f);
  EXPECT_NEAR(node->GetPosition().y, 4.5f, 0.05f);
  EXPECT_NEAR(node->GetLocalScale().x, 1.0f, 1e-3f) << "the pop has settled";

  StepSeconds(0.1);
  EXPECT_FALSE(node) << "the template's AutoDestroy removes it after 2.5 s";
}

TEST_F(FloatingTextTest, WithoutATemplateNothingIsSpawned) {
  auto& spawner = CreateNode("Spawner").AddComponent<FloatingTextSpawner>();
  EXPECT_EQ(spawner.SpawnFloatingText("+1", {}, {}, 1.0f), nullptr);
  EXPECT_TRUE(Log().Has("has no template"));
}

class LoadingIconTest : public uitest::UiTest {};

TEST_F(LoadingIconTest, TheIconTurnsFourDegreesClockwiseEveryPhysicsStep) {
  engine::SceneNode& icon = CreateNode("Icon");
  icon.AddComponent<engine::RectTransform>();
  icon.AddComponent<isles::LoadingIconRotater>();
  StepPhysicsSteps(10);
  // Turning the x axis by the rotation and taking its angle with atan2 gives a signed result. Ten
  // steps of four degrees make 40, negative because clockwise is the negative direction.
  const engine::Vec3 right = icon.GetLocalRotation() * engine::Vec3(1, 0, 0);
  const float degrees = glm::degrees(std::atan2(right.y, right.x));
  EXPECT_NEAR(degrees, -40.0f, 1e-3f);
}

}  // namespace
