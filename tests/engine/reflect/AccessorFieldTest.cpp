// Fields read through a getter and written through a setter: by name, in copies and in Instantiate.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/reflect/ComponentCopy.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/kit/WorldFixture.h"

namespace reflecttest {
namespace {

using engine::SceneNode;
using engine::Vec3;

// Keeps its values private and counts the setter calls, as a class with side effects on set would.
class Dial : public engine::Component {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    // Counted here and in SetOffset but not in SetPointer, so sets tells how often radius or
    // offset was written through its setter.
    ++sets;
  }
  const Vec3& GetOffset() const { return offset_; }
  void SetOffset(const Vec3& offset) {
    offset_ = offset;
    ++sets;
  }
  const engine::Ref<SceneNode>& GetPointer() const { return pointer_; }
  void SetPointer(const engine::Ref<SceneNode>& pointer) { pointer_ = pointer; }

  int sets = 0;
  int notches = 0;

  // The first three fields go through member functions. The last is a pair of lambdas that shows
  // notches at twice its value: 3 reads as 6, and writing 8 stores 4. The integer division drops a
  // remainder, so writing 7 would store 3 and read back as 6. Neither sets nor notches is
  // registered under its own name.
  static void Register(engine::TypeRegistry& types) {
    types.ComponentClass<Dial>("Dial")
        .Field("radius", &Dial::GetRadius, &Dial::SetRadius)
        .Field("offset", &Dial::GetOffset, &Dial::SetOffset)
        .Field("pointer", &Dial::GetPointer, &Dial::SetPointer)
        .Field(
            "notchesDoubled", [](const Dial& d) { return d.notches * 2; },
            [](Dial& d, int doubled) { d.notches = doubled / 2; }, engine::Access::NonPublic);
  }

 private:
  float radius_ = 1.0f;
  Vec3 offset_{0.0f};
  engine::Ref<SceneNode> pointer_;
};

void RegisterDialTypes(engine::TypeRegistry& types) { Dial::Register(types); }

class AccessorFieldTest : public testkit::WorldFixture {
 protected:
  // Runs before each test body, because DialClass dereferences the lookup unchecked and needs
  // "Dial" in the global registry by then.
  AccessorFieldTest() { engine::TypeRegistry::Global().Use(&RegisterDialTypes); }
  const engine::ClassInfo& DialClass() { return *engine::TypeRegistry::Global().FindClass("Dial"); }
  // The result of FindField is dereferenced without a null check, so a name passed here must match
  // one in Dial::Register exactly.
  const engine::FieldInfo& Field(const char* name) { return *DialClass().FindField(name); }
};

TEST_F(AccessorFieldTest, AccessorFieldsAreSetAndReadByNameThroughTheSetterAndGetter) {
  Dial& dial = CreateNode("dial").AddComponent<Dial>();
  EXPECT_TRUE(Field("radius").IsAccessorField());
  EXPECT_EQ(Field("radius").Kind(), engine::FieldKind::Float);
  EXPECT_EQ(Field("offset").Kind(), engine::FieldKind::Vec3) << "the type is the getter's, without const&";

  EXPECT_TRUE(Field("radius").Set(dial, 2.5f));
  EXPECT_EQ(dial.GetRadius(), 2.5f);
  EXPECT_EQ(dial.sets, 1) << "the setter ran";
  EXPECT_EQ(Field("radius").Get<float>(dial), 2.5f);

  EXPECT_TRUE(Field("notchesDoubled").Set(dial, 8)) << "lambdas serve as getter and setter";
  EXPECT_EQ(dial.notches, 4);
  EXPECT_FALSE(Field("notchesDoubled").IsPublic());
}

TEST_F(AccessorFieldTest, AnAccessorFieldRefusesValuesOfAnotherTypeAndHasNoAddress) {
  Dial& dial = CreateNode("dial").AddComponent<Dial>();
  // The literal 3 is an int and the field is a Float. Set does not convert; it returns false
  // before the setter runs, which the zero count confirms.
  EXPECT_FALSE(Field("radius").Set(dial, 3));
  EXPECT_EQ(dial.sets, 0);
  EXPECT_EQ(Field("radius").Find<float>(dial), nullptr) << "nothing to point at";
  EXPECT_THROW(Field("radius").Address(dial), engine::AssertionFailure);
}

TEST_F(AccessorFieldTest, AModifyThatDeclinesLeavesTheValueAndSkipsTheSetter) {
  Dial& dial = CreateNode("dial").AddComponent<Dial>();
  dial.SetOffset(Vec3(1, 2, 3));
  // The SetOffset call above has already raised the count to 1. Clearing it lets the last check
  // see only what Modify does.
  dial.sets = 0;
  // The callback gets an untyped pointer to a Vec3 and returns whether to write it back. Since
  // offset still reads (1, 2, 3) after x was set to 99, the pointer leads to a temporary value and
  // not to offset_ itself.
  const bool written = Field("offset").Modify(dial, [](void* value) {
    static_cast<Vec3*>(value)->x = 99.0f;
    return false;
  });
  EXPECT_FALSE(written);
  EXPECT_EQ(dial.GetOffset(), Vec3(1, 2, 3));
  EXPECT_EQ(dial.sets, 0);
}

TEST_F(AccessorFieldTest, CopiesOfAComponentCarryItsAccessorFields) {
  SceneNode& node = CreateNode("a");
  Dial& source = node.AddComponent<Dial>();
  source.SetRadius(4.0f);
  source.SetOffset(Vec3(0, 1, 0));
  // Set directly, yet it reaches the target only through notchesDoubled: read from the source as
  // 6, halved to 3 by the target's setter.
  source.notches = 3;
  Dial& target = CreateNode("b").AddComponent<Dial>();
  ASSERT_NE(engine::GetCopyOf(target, source), nullptr);
  EXPECT_EQ(target.GetRadius(), 4.0f);
  EXPECT_EQ(target.GetOffset(), Vec3(0, 1, 0));
  EXPECT_EQ(target.notches, 3);
}

TEST_F(AccessorFieldTest, InstantiateRemapsReferencesHeldBehindAccessorsIntoTheCopy) {
  SceneNode& outside = CreateNode("outside");
  SceneNode& root = CreateNode("root");
  SceneNode& needle = CreateNode("needle", &root);
  Dial& inner = root.AddComponent<Dial>();
  // One reference points inside the tree to be copied and the other, below, points out of it, so a
  // single Instantiate shows both outcomes. needle is the only child of root, which is why
  // GetChild(0) finds its copy.
  inner.SetPointer(&needle);
  Dial& outer = needle.AddComponent<Dial>();
  outer.SetPointer(&outside);

  SceneNode& copy = engine::Instantiate(root);
  const Dial* copiedInner = copy.GetComponent<Dial>();
  const Dial* copiedOuter = copy.GetChild(0).GetComponent<Dial>();
  ASSERT_NE(copiedInner, nullptr);
  ASSERT_NE(copiedOuter, nullptr);
  EXPECT_EQ(copiedInner->GetPointer().Get(), &copy.GetChild(0)) << "into the copied subtree: the copy";
  EXPECT_EQ(copiedOuter->GetPointer().Get(), &outside) << "outside it: kept";
}

}  // namespace
}  // namespace reflecttest
