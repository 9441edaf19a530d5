/*
 * Checks copying between components: GetCopyOf writes the registered fields of one component into
 * an existing one of exactly the same class, and AddComponentCopy first creates that component on
 * a node. Both report refusal with a null result. The classes come from the shared reflection test
 * types, where some members are left unregistered so that skipped ones can be told apart.
 */
#include "engine/reflect/ComponentCopy.h"

#include <gtest/gtest.h>

#include "tests/engine/reflect/ReflectTestTypes.h"
#include "tests/kit/WorldFixture.h"

namespace reflecttest {
namespace {

class ComponentCopyTest : public testkit::WorldFixture {
 protected:
  // The copy functions take no registry argument, so the test classes go into the global one.
  ComponentCopyTest() { engine::TypeRegistry::Global().Use(&RegisterReflectTestTypes); }
};

TEST_F(ComponentCopyTest, SameClassCopiesEveryRegisteredFieldPublicOrNotBaseClassesIncluded) {
  auto& node = CreateNode("n");
  PlayerMover& source = node.AddComponent<PlayerMover>();
  PlayerMover& target = node.AddComponent<PlayerMover>();
  // Each value set here differs from the class default, so a field that was not copied would show
  // in the target.
  source.speed = 9.0f;
  source.level = 4;
  source.running = true;
  source.label = "copied";
  source.SetSecret(42);
  source.heading = engine::Vec3(1, 0, 0);
  source.resets = 5;  // not registered: stays

  EXPECT_EQ(engine::GetCopyOf(target, source), &target);
  EXPECT_EQ(target.speed, 9.0f);
  EXPECT_EQ(target.level, 4);
  EXPECT_TRUE(target.running);
  EXPECT_EQ(target.label, "copied");
  EXPECT_EQ(target.Secret(), 42);
  EXPECT_EQ(target.heading, engine::Vec3(1, 0, 0));
  EXPECT_EQ(target.resets, 0);
}

TEST_F(ComponentCopyTest, DifferentClassesGiveNoneAndCopyNothing) {
  auto& node = CreateNode("n");
  Mover& mover = node.AddComponent<Mover>();
  Drifter& drifter = node.AddComponent<Drifter>();
  PlayerMover& player = node.AddComponent<PlayerMover>();
  mover.speed = 8.0f;
  player.speed = 6.0f;

  EXPECT_EQ(engine::GetCopyOf(drifter, mover), nullptr) << "a field of the same name is no reason to copy";
  EXPECT_EQ(drifter.speed, 1.0f);
  // Neither direction between base and derived class copies, not even the fields that both share.
  EXPECT_EQ(engine::GetCopyOf(player, mover), nullptr) << "a derived class is another class";
  EXPECT_EQ(player.speed, 6.0f);
  EXPECT_EQ(engine::GetCopyOf(mover, player), nullptr);
  EXPECT_EQ(mover.speed, 8.0f);
}

TEST_F(ComponentCopyTest, AddComponentCopyAttachesANewComponentOfTheSourcesClassWithItsValues) {
  auto& from = CreateNode("from");
  auto& to = CreateNode("to");
  PlayerMover& source = from.AddComponent<PlayerMover>();
  source.level = 2;
  engine::Component* added = engine::AddComponentCopy(to, source);
  ASSERT_NE(added, nullptr);
  auto* copy = to.GetComponent<PlayerMover>();
  ASSERT_EQ(copy, added);
  EXPECT_EQ(copy->level, 2);
  // `updates` is unregistered and starts at 0 in the copy, so one frame must bring it to exactly
  // 1.
  StepFrame();
  EXPECT_EQ(copy->updates, 1) << "created with its class's frame hooks";
}

TEST_F(ComponentCopyTest, AddComponentCopyOfAnUnregisteredClassAddsNothing) {
  auto& node = CreateNode("n");
  Stranger& stranger = node.AddComponent<Stranger>();
  EXPECT_EQ(engine::AddComponentCopy(node, stranger), nullptr);
  // The one component is `stranger` itself. Here an unregistered class gives null and a log entry,
  // whereas Instantiate throws.
  EXPECT_EQ(node.GetComponentCount(), 1u);
  EXPECT_TRUE(Log().Has("not registered"));
}

}  // namespace
}  // namespace reflecttest
