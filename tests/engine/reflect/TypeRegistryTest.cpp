/*
 * Checks the registry that describes classes, fields, methods and enums at run time. Tests look a
 * class up by name, take a field or method description from it and use that on live components
 * made by the world fixture. Two kinds of failure are kept apart: a value or argument of the wrong
 * type is refused with false or an empty result, while an object of an unrelated class or a
 * duplicate class name throws an AssertionFailure.
 */
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include "tests/engine/reflect/ReflectTestTypes.h"
#include "tests/kit/WorldFixture.h"

namespace reflecttest {
namespace {

using engine::ClassInfo;
using engine::FieldKind;

class TypeRegistryTest : public testkit::WorldFixture {
 protected:
  // Each test fills a registry of its own, not the global one, so types added within one test do
  // not reach the next.
  TypeRegistryTest() { types.Use(&RegisterReflectTestTypes); }
  // For names that must exist, since the result is dereferenced. Names expected to be unknown go
  // to types.FindClass directly.
  const ClassInfo& Class(const char* name) {
    const ClassInfo* info = types.FindClass(name);
    EXPECT_NE(info, nullptr) << name;
    return *info;
  }
  engine::TypeRegistry types;
};

TEST_F(TypeRegistryTest, ClassesAreFoundBySimpleNameAndUnknownNamesFindNothing) {
  EXPECT_EQ(Class("PlayerMover").CppType(), std::type_index(typeid(PlayerMover)));
  // The lookup wants the exact registered name: no namespace in front, and the same upper and
  // lower case.
  EXPECT_EQ(types.FindClass("reflecttest::PlayerMover"), nullptr);
  EXPECT_EQ(types.FindClass("playermover"), nullptr);
  EXPECT_EQ(types.FindClass("Stranger"), nullptr);
}

TEST_F(TypeRegistryTest, TheClassOfAnObjectIsItsDynamicClassOnlyWhenThatClassIsRegistered) {
  auto& node = CreateNode("n");
  Mover& asBase = node.AddComponent<PlayerMover>();
  EXPECT_EQ(types.ClassOf(asBase), &Class("PlayerMover"));
  // Stranger derives from Component, which the registry does know, yet the answer is null and not
  // the nearest registered base.
  EXPECT_EQ(types.ClassOf(node.AddComponent<Stranger>()), nullptr);
}

TEST_F(TypeRegistryTest, IsAFollowsTheBaseClassChainUpwardsOnly) {
  const ClassInfo& runner = Class("RunnerMover");
  EXPECT_TRUE(runner.IsA(Class("PlayerMover")));
  EXPECT_TRUE(runner.IsA(Class("Mover")));
  EXPECT_TRUE(runner.IsA(Class("Component")));
  // A class counts as its own kind, so IsA is not a test for strict derivation.
  EXPECT_TRUE(runner.IsA(runner));
  EXPECT_FALSE(Class("Mover").IsA(runner));
  EXPECT_FALSE(Class("Drifter").IsA(Class("Mover")));
  EXPECT_TRUE(Class("Template").IsA(Class("Asset")));
}

TEST_F(TypeRegistryTest, TheConfigurableMarkCountsOnlyOnTheClassThatCarriesIt) {
  EXPECT_TRUE(Class("PlayerMover").HasConfigurableMark());
  // Unlike fields and methods, which are found through derived classes too, the mark is not
  // inherited.
  EXPECT_FALSE(Class("RunnerMover").HasConfigurableMark()) << "a mark on a base class does not count";
  EXPECT_FALSE(Class("Mover").HasConfigurableMark());
}

TEST_F(TypeRegistryTest, FieldsComeInDeclarationOrderWithBaseClassFieldsFirst) {
  std::vector<std::string> names;
  for (const auto* f : Class("RunnerMover").Fields()) names.push_back(f->Name());
  // Mover's five fields come first, then PlayerMover's `heading`; RunnerMover adds none, hence its
  // empty own list below.
  EXPECT_EQ(names, (std::vector<std::string>{"speed", "level", "running", "label", "secret_", "heading"}));
  EXPECT_TRUE(Class("RunnerMover").OwnFields().empty());
}

TEST_F(TypeRegistryTest, FieldsKnowTheirKindAccessAndDeclaringClass) {
  const ClassInfo& player = Class("PlayerMover");
  const auto* secret = player.FindField("secret_");
  ASSERT_NE(secret, nullptr);
  EXPECT_FALSE(secret->IsPublic());
  // The field was looked up through PlayerMover, but its owner stays the class that registered it.
  EXPECT_EQ(&secret->Owner(), &Class("Mover"));
  EXPECT_EQ(player.FindField("heading")->Kind(), FieldKind::Vec3);
  EXPECT_TRUE(player.FindField("speed")->IsPublic());
  EXPECT_EQ(player.FindField("nope"), nullptr);

  const ClassInfo& linker = Class("Linker");
  EXPECT_EQ(linker.FindField("chain")->Type().Describe(), "list of Ref<SceneNode>");
  EXPECT_EQ(linker.FindField("mover")->Type().Describe(), "Ref<Mover>");
  EXPECT_EQ(linker.FindField("prefab")->Type().Describe(), "template of Mover");
  EXPECT_EQ(linker.FindField("points")->Type().Describe(), "list of record TimedWaypoint");
  // The answer looks through the list and the record: TimedWaypoint inherits its `node` reference
  // from Waypoint.
  EXPECT_TRUE(linker.FindField("points")->Type().HoldsSceneRefs());
  EXPECT_FALSE(Class("Mover").FindField("label")->Type().HoldsSceneRefs());
}

TEST_F(TypeRegistryTest, FieldsAreSetAndReadByNameWithTheirOwnType) {
  auto& node = CreateNode("n");
  PlayerMover& mover = node.AddComponent<PlayerMover>();
  const ClassInfo& info = Class("PlayerMover");

  EXPECT_TRUE(info.FindField("level")->Set(mover, 3));
  EXPECT_TRUE(info.FindField("speed")->Set(mover, 2.5f));
  EXPECT_TRUE(info.FindField("running")->Set(mover, true));
  EXPECT_TRUE(info.FindField("label")->Set(mover, std::string("fast")));
  // NonPublic is only information about the field. It does not stop Set from writing it by name.
  EXPECT_TRUE(info.FindField("secret_")->Set(mover, 11));
  EXPECT_EQ(mover.level, 3);
  EXPECT_EQ(mover.speed, 2.5f);
  EXPECT_TRUE(mover.running);
  EXPECT_EQ(mover.label, "fast");
  EXPECT_EQ(mover.Secret(), 11);
  EXPECT_EQ(info.FindField("label")->Get<std::string>(mover), "fast");
  EXPECT_EQ(info.FindField("level")->Get<int>(mover), 3);
}

TEST_F(TypeRegistryTest, SettingAFieldWithAValueOfAnotherTypeChangesNothing) {
  auto& node = CreateNode("n");
  Mover& mover = node.AddComponent<Mover>();
  const ClassInfo& info = Class("Mover");
  EXPECT_FALSE(info.FindField("level")->Set(mover, 2.0f));
  EXPECT_FALSE(info.FindField("speed")->Set(mover, 9));
  // The type must match exactly: a string literal is not a std::string, just as an int does not
  // pass for a float above.
  EXPECT_FALSE(info.FindField("label")->Set(mover, "c-string"));
  EXPECT_EQ(mover.level, 0);
  EXPECT_EQ(mover.speed, 4.0f);
  EXPECT_EQ(mover.label, "mover");
  // Get returns an optional, which is empty when the requested type is not the field's.
  EXPECT_FALSE(info.FindField("level")->Get<float>(mover).has_value());
}

TEST_F(TypeRegistryTest, FieldAccessOnAnObjectOfAnUnrelatedClassIsAProgrammingError) {
  auto& node = CreateNode("n");
  Drifter& drifter = node.AddComponent<Drifter>();
  // Both classes have a float called `speed`, so name and value type would fit; the object's class
  // alone makes this throw.
  EXPECT_THROW(Class("Mover").FindField("speed")->Set(drifter, 1.0f), engine::AssertionFailure);
}

TEST_F(TypeRegistryTest, MethodsAreCalledByNameWithAnIntOrWithNothing) {
  auto& node = CreateNode("n");
  PlayerMover& mover = node.AddComponent<PlayerMover>();
  const ClassInfo& info = Class("PlayerMover");

  const auto* setSpeed = info.FindMethod("SetSpeed");
  ASSERT_NE(setSpeed, nullptr) << "methods of base classes are found";
  EXPECT_TRUE(setSpeed->TakesInt());
  EXPECT_TRUE(setSpeed->Invoke(mover, 3));
  EXPECT_EQ(mover.level, 3);
  // SetSpeed(3) stores level 3 and sets speed to 4 + 3 = 7.
  EXPECT_EQ(mover.speed, 7.0f);

  const auto* reset = info.FindMethod("Reset");
  EXPECT_TRUE(reset->Invoke(mover));
  // The method was registered as Mover's Reset, so `resets` would have gone up had the base
  // version run.
  EXPECT_EQ(mover.playerResets, 1) << "virtual methods dispatch to the override";
  EXPECT_EQ(mover.resets, 0);

  EXPECT_FALSE(setSpeed->Invoke(mover)) << "wrong argument count: no call";
  EXPECT_FALSE(reset->Invoke(mover, 1));
  // Still the values from the successful calls: a refused Invoke does not run the method.
  EXPECT_EQ(mover.level, 3);
  EXPECT_EQ(mover.playerResets, 1);
  EXPECT_EQ(info.FindMethod("SetLevel"), nullptr);
}

TEST_F(TypeRegistryTest, AMethodTakingAComponentIsCalledOnlyWithAComponentOfItsArgumentClass) {
  auto& node = CreateNode("n");
  PlayerMover& mover = node.AddComponent<PlayerMover>();
  PlayerMover& leader = node.AddComponent<PlayerMover>();
  Drifter& drifter = node.AddComponent<Drifter>();
  const auto* follow = Class("PlayerMover").FindMethod("Follow");
  ASSERT_NE(follow, nullptr);
  EXPECT_TRUE(follow->TakesComponent());
  EXPECT_FALSE(follow->TakesInt());
  // The argument type is the parameter's class as declared, Mover, not the class of a component
  // passed later.
  EXPECT_EQ(follow->ArgumentType(), std::type_index(typeid(Mover)));

  EXPECT_FALSE(follow->Invoke(mover, drifter)) << "a Drifter is no Mover";
  EXPECT_FALSE(follow->Invoke(mover));
  EXPECT_FALSE(follow->Invoke(mover, 2));
  // Checked before the accepted call, so it covers the three refused ones together.
  EXPECT_EQ(mover.followed, nullptr);

  EXPECT_TRUE(follow->Invoke(mover, leader)) << "a class derived from the argument's is accepted";
  EXPECT_EQ(mover.followed, &leader);
  EXPECT_FALSE(Class("PlayerMover").FindMethod("Reset")->Invoke(mover, leader)) << "no argument taken";
}

TEST_F(TypeRegistryTest, ComponentsCreatedByNameGetTheirClassesFrameHooks) {
  auto& node = CreateNode("n");
  auto& created = Class("PlayerMover").AddTo(node);
  // AddTo returns the component through its base type. The reference cast throws if the created
  // object is not a PlayerMover.
  auto& mover = dynamic_cast<PlayerMover&>(created);
  StepFrames(2);
  EXPECT_EQ(mover.updates, 2);
}

TEST_F(TypeRegistryTest, AbstractClassesAreKnownButCannotBeCreated) {
  // Shape has a pure virtual Area, so there is nothing to construct, but it can still be found by
  // name.
  EXPECT_FALSE(Class("Shape").CanCreate());
  EXPECT_FALSE(Class("Component").CanCreate());
  EXPECT_TRUE(Class("Mover").CanCreate());
}

TEST_F(TypeRegistryTest, ARegistrationFunctionRunsOncePerRegistry) {
  types.Use(&RegisterReflectTestTypes);  // a second time: no duplicate classes (which would assert)
  EXPECT_NE(types.FindClass("Mover"), nullptr);
}

TEST_F(TypeRegistryTest, TwoClassesUnderOneSimpleNameAreAProgrammingError) {
  // The fixture has already registered a Mover, so the clash is in the name; Stranger as a class
  // is new to this registry.
  EXPECT_THROW(types.ComponentClass<Stranger>("Mover"), engine::AssertionFailure);
}

TEST_F(TypeRegistryTest, EnumsAreKnownByNameAndValue) {
  // The values leave gaps on purpose: 2 lies between Walk and Run but names neither, so NameOf
  // gives null for it.
  enum class Mode { Walk = 1, Run = 5 };
  types.EnumType<Mode>("Mode").Value("Walk", Mode::Walk).Value("Run", Mode::Run);
  const auto* mode = types.FindEnum("Mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->ValueOf("Run"), 5);
  EXPECT_EQ(*mode->NameOf(1), "Walk");
  EXPECT_EQ(mode->NameOf(2), nullptr);
  EXPECT_EQ(types.TypeOf<Mode>().Describe(), "enum Mode");
}

}  // namespace
}  // namespace reflecttest
