/*
 * Checks that a Ref follows the lifetime of the object it names and reads null once that object is
 * gone. The tests make nodes and components in a fixture world, take references to them, destroy
 * the objects at once or at the end of a frame, and look at the references again. Radio and Plain
 * serve the interface and casting cases.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "tests/kit/WorldFixture.h"

namespace {

struct Speaker {
  virtual ~Speaker() = default;
  virtual int Volume() const = 0;
};

// Speaker is a second base, so a Speaker pointer may hold a different address than the Component
// pointer to the same object. A Ref to the interface must still find the right object id.
class Radio : public engine::Component, public Speaker {
 public:
  int Volume() const override { return 7; }
};

class Plain : public engine::Component {};

using RefTest = testkit::WorldFixture;

TEST_F(RefTest, ReadsNullOnceTheObjectIsRemovedAtTheEndOfTheFrame) {
  auto& node = CreateNode("radio");
  engine::Ref<Radio> radio = &node.AddComponent<Radio>();
  engine::Ref<engine::SceneNode> nodeRef = &node;

  World().Destroy(node);
  EXPECT_TRUE(radio) << "destruction is deferred to the end of the frame";
  EXPECT_TRUE(nodeRef->IsDestroyRequested());
  StepFrame();
  EXPECT_FALSE(radio);
  EXPECT_FALSE(nodeRef);
  EXPECT_EQ(radio.Get(), nullptr);
  EXPECT_TRUE(radio == nullptr);
}

TEST_F(RefTest, DereferencingANullRefIsAnAssertionNotACrash) {
  engine::Ref<Radio> none;
  // A reference that was never set and one whose object has died both throw on use.
  EXPECT_THROW((void)none->Volume(), engine::AssertionFailure);
  auto& node = CreateNode("radio");
  engine::Ref<Radio> radio = &node.AddComponent<Radio>();
  World().DestroyImmediate(node);
  EXPECT_THROW((void)*radio, engine::AssertionFailure);
}

TEST_F(RefTest, ARefToAnInterfaceTracksTheObjectBehindIt) {
  auto& node = CreateNode("radio");
  Radio& radio = node.AddComponent<Radio>();
  engine::Ref<Speaker> speaker = static_cast<Speaker*>(&radio);
  EXPECT_EQ(speaker->Volume(), 7);
  EXPECT_EQ(speaker.GetObjectId(), radio.GetObjectId());
  World().DestroyImmediate(node);
  EXPECT_FALSE(speaker);
}

TEST_F(RefTest, ConvertsUpAndCastsDownSafely) {
  auto& node = CreateNode("n");
  engine::Ref<Radio> radio = &node.AddComponent<Radio>();
  engine::Ref<Plain> plain = &node.AddComponent<Plain>();
  engine::Ref<engine::Component> base = radio;
  EXPECT_TRUE(base == radio);
  EXPECT_TRUE(base.As<Radio>());
  // Casting to the wrong type gives a null reference, not an error.
  EXPECT_FALSE(engine::Ref<engine::Component>(plain).As<Radio>());
}

TEST_F(RefTest, ASlotReusedByANewObjectDoesNotReviveAnOldRef) {
  auto& first = CreateNode("first");
  engine::Ref<engine::SceneNode> old = &first;
  World().DestroyImmediate(first);
  auto& second = CreateNode("second");
  EXPECT_FALSE(old);
  // The ids must differ even if the second node takes over the first one's slot; otherwise the old
  // reference would point at a stranger.
  EXPECT_NE(old.GetObjectId(), engine::Ref<engine::SceneNode>(&second).GetObjectId());
}

}  // namespace
