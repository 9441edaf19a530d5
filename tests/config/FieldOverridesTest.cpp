// FieldsConfig::Execute: which components an override reaches, which entry wins and which fields it writes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/FieldsConfig.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/config/ConfigurableTestTypes.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace configtest {
namespace {

using isles::FieldItemConfig;
using isles::FieldsConfig;

// The config sits on a root node of its own, outside island, so walking island does not meet it.
// Execute is static and works from FieldsConfig::Instance, so filling config->fields is all a test
// needs to do before calling it.
class FieldOverridesTest : public testkit::WorldFixture {
 protected:
  FieldOverridesTest() {
    engine::TypeRegistry::Global().Use(&RegisterConfigurableTestTypes);
    config = &CreateNode("Config").AddComponent<FieldsConfig>();
  }

  FieldsConfig* config = nullptr;
  engine::SceneNode& island = CreateNode("Island");
};

TEST_F(FieldOverridesTest, EachSupportedFieldTakesTheValueOfItsOwnType) {
  struct Case {
    const char* field;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*applied)(const Crate&);
  };
  const Case cases[] = {
      {"speed", [](const Crate& c) { return c.speed == 2.5f; }},
      {"level", [](const Crate& c) { return c.level == 7; }},
      {"open", [](const Crate& c) { return c.open; }},
      {"label", [](const Crate& c) { return c.label == "heavy"; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.field);
    // All four values are set and differ, so a wrong pick shows: level read from floatValue would
    // become 2 and not 7.
    config->fields = {EntryWithAllValues("Crate", test.field)};
    Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();
    FieldsConfig::Execute(island);
    EXPECT_TRUE(test.applied(crate));
    // Removes this pass's crate at once, so the next field is tried with a fresh one alone under
    // island.
    World().DestroyImmediate(crate.GetNode());
  }
}

TEST_F(FieldOverridesTest, FieldsOfUnsupportedTypesAndNonPublicFieldsStayAsTheyWere) {
  engine::SceneNode& elsewhere = CreateNode("Elsewhere");
  // hidden is a float and would become 2.5 if its non-public access were ignored; missing names no
  // registered field at all.
  for (const char* field : {"sizes", "target", "tint", "hidden", "missing"}) {
    SCOPED_TRACE(field);
    config->fields = {EntryWithAllValues("Crate", field)};
    Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();
    // Set to a real node, so that a write which cleared the reference would be noticed.
    crate.target = &elsewhere;
    FieldsConfig::Execute(island);
    EXPECT_EQ(crate.sizes, (std::vector<int>{1, 2}));
    EXPECT_EQ(crate.target.Get(), &elsewhere);
    EXPECT_EQ(crate.tint, engine::Color{});
    EXPECT_EQ(crate.hidden, 5.0f);
    EXPECT_EQ(crate.speed, 1.0f);
    World().DestroyImmediate(crate.GetNode());
  }
}

TEST_F(FieldOverridesTest, OnlyClassesThatCarryTheMarkThemselvesAreReached) {
  // BigCrate could be reached in two ways, by the entry with its own name or by the Crate entry
  // through its base. Its speed of 1 rules out both, while the 4 on crate shows that the table was
  // in force.
  config->fields = {Speed("Barrel", 3.0f), Speed("BigCrate", 3.0f), Speed("Crate", 4.0f)};
  Barrel& barrel = CreateNode("Barrel", &island).AddComponent<Barrel>();
  BigCrate& bigCrate = CreateNode("BigCrate", &island).AddComponent<BigCrate>();
  Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();

  FieldsConfig::Execute(island);

  EXPECT_EQ(barrel.speed, 1.0f) << "unmarked class";
  EXPECT_EQ(bigCrate.speed, 1.0f) << "the mark of its base class does not count, nor does the base's entry";
  EXPECT_EQ(crate.speed, 4.0f);
}

TEST_F(FieldOverridesTest, EntriesMatchTheSimpleClassNameOnly) {
  // Neither entry names a node, so only the class name can keep them from matching: one carries
  // the namespace and the other differs in case.
  config->fields = {Speed("configtest::Crate", 3.0f), Speed("crate", 3.0f)};
  Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();

  FieldsConfig::Execute(island);

  EXPECT_EQ(crate.speed, 1.0f);
}

TEST_F(FieldOverridesTest, TheFirstMatchingEntryIsTheOnlyOneApplied) {
  FieldItemConfig level = Entry("Crate", "level");
  level.intValue = 3;
  // For Left, the first entry names another node, the second matches and sets speed 4, and the
  // search stops there. For Right, the first two name other nodes, so the level entry is the match
  // and the speed of 6 is never reached.
  config->fields = {Speed("Crate", 2.0f, "Other"), Speed("Crate", 4.0f, "Left"), level, Speed("Crate", 6.0f)};
  Crate& left = CreateNode("Left", &island).AddComponent<Crate>();
  Crate& right = CreateNode("Right", &island).AddComponent<Crate>();

  FieldsConfig::Execute(island);

  EXPECT_EQ(left.speed, 4.0f) << "an entry for another node does not count as the match";
  EXPECT_EQ(left.level, 0) << "later entries for the same component are never applied";
  EXPECT_EQ(right.level, 3);
  EXPECT_EQ(right.speed, 1.0f);
}

TEST_F(FieldOverridesTest, AnInactiveEntryIsSkippedEvenWhenItIsTheOnlyMatch) {
  FieldItemConfig off = Speed("Crate", 3.0f);
  off.active = false;
  config->fields = {off};
  Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();
  FieldsConfig::Execute(island);
  EXPECT_EQ(crate.speed, 1.0f);

  // The inactive entry still stands first but does not use up the single match, so the search goes
  // on to this one.
  config->fields.push_back(Speed("Crate", 4.0f));
  FieldsConfig::Execute(island);
  EXPECT_EQ(crate.speed, 4.0f);
}

TEST_F(FieldOverridesTest, NodesAreMatchedByNameOrByPathFromASceneRoot) {
  engine::SceneNode& yard = CreateNode("Yard", &island);
  Crate& inYard = CreateNode("Box", &yard).AddComponent<Crate>();
  Crate& onIsland = CreateNode("Box", &island).AddComponent<Crate>();
  struct Case {
    const char* gameObjectName;
    float yardSpeed;
    float islandSpeed;
  };
  // A bare name matches at any depth, so Box reaches both nodes. A path must start at a scene
  // root: Island/Yard/Box finds one node, while Yard/Box finds none because Yard is a child. Crate
  // is the class and not a node name, so it finds nothing either.
  const Case cases[] = {
      {"", 3.0f, 3.0f},           {"Box", 3.0f, 3.0f},      {"Island/Yard/Box", 3.0f, 1.0f},
      {"Island/Box", 1.0f, 3.0f}, {"Yard/Box", 1.0f, 1.0f}, {"Crate", 1.0f, 1.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.gameObjectName);
    // An entry that does not match leaves the old value in place, so the speeds must be reset or a
    // 3 from an earlier case would remain.
    inYard.speed = onIsland.speed = 1.0f;
    config->fields = {Speed("Crate", 3.0f, test.gameObjectName)};
    FieldsConfig::Execute(island);
    EXPECT_EQ(inYard.speed, test.yardSpeed);
    EXPECT_EQ(onIsland.speed, test.islandSpeed);
  }
}

TEST_F(FieldOverridesTest, InactiveNodesAreReachedByNameButNotByPath) {
  engine::SceneNode& shed = CreateNode("Shed", &island);
  Crate& crate = CreateNode("Box", &shed).AddComponent<Crate>();
  // Box itself stays switched on; it is inactive only through its parent.
  shed.SetActive(false);

  config->fields = {Speed("Crate", 3.0f, "Island/Shed/Box")};
  FieldsConfig::Execute(island);
  EXPECT_EQ(crate.speed, 1.0f) << "find-by-path sees active nodes only";

  // A different value from the first entry, so the result shows which of the two was applied.
  config->fields = {Speed("Crate", 4.0f, "Box")};
  FieldsConfig::Execute(island);
  EXPECT_EQ(crate.speed, 4.0f) << "the walk itself includes inactive nodes";
}

TEST_F(FieldOverridesTest, OnlyTheGivenSubtreeIsTouchedAndEachRunSetsTheSameValuesAgain) {
  Crate& inside = CreateNode("Crate", &island).AddComponent<Crate>();
  // Created without a parent, so it stands beside island and not below it, although the entry
  // would match it.
  Crate& outside = CreateNode("Crate").AddComponent<Crate>();
  config->fields = {Speed("Crate", 3.0f)};

  FieldsConfig::Execute(island);
  EXPECT_EQ(outside.speed, 1.0f);
  // Overwrites the applied value, so that a frame which set it again would show as 3.
  inside.speed = 8.0f;
  StepFrame();
  EXPECT_EQ(inside.speed, 8.0f) << "overrides are applied only when asked";
  FieldsConfig::Execute(island);
  EXPECT_EQ(inside.speed, 3.0f);
}

TEST_F(FieldOverridesTest, TheMostRecentlyCreatedConfigIsTheOneInUseUntilItIsGone) {
  config->fields = {Speed("Crate", 3.0f)};
  // Adding this component makes it the Instance, while the first config stays alive with its own
  // table.
  FieldsConfig& newer = CreateNode("Config2").AddComponent<FieldsConfig>();
  newer.fields = {Speed("Crate", 5.0f)};
  Crate& crate = CreateNode("Crate", &island).AddComponent<Crate>();

  FieldsConfig::Execute(island);
  EXPECT_EQ(crate.speed, 5.0f);

  World().DestroyImmediate(newer.GetNode());
  // Puts back the default, so the result can be neither the 5 left by the newer config nor the 3
  // of the older one.
  crate.speed = 1.0f;
  FieldsConfig::Execute(island);
  EXPECT_FALSE(FieldsConfig::Instance);
  EXPECT_EQ(crate.speed, 1.0f) << "the older config does not take over";
}

TEST_F(FieldOverridesTest, TheTableIsReadFromSceneData) {
  // Takes away the fixture's config, so that Instance can only be the one built from the scene
  // data.
  World().DestroyImmediate(config->GetNode());
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [
      {"name": "Config", "components": [{"type": "FieldsConfig", "fields": {"gameSpeed": 1.5, "fields": [
          {"active": false, "type": "Crate", "field": "speed", "floatValue": 9},
          {"type": "Crate", "gameObjectName": "Box", "field": "label", "stringValue": "tools"}]}}]}]})"),
            "");
  ASSERT_TRUE(FieldsConfig::Instance);
  EXPECT_EQ(FieldsConfig::Instance->gameSpeed, 1.5f);
  Crate& crate = CreateNode("Box", &island).AddComponent<Crate>();

  // The first entry is inactive, so speed is not set to 9. The second leaves out the active key
  // and still applies, so entries are active unless the data says otherwise.
  FieldsConfig::Execute(island);

  EXPECT_EQ(crate.speed, 1.0f);
  EXPECT_EQ(crate.label, "tools");
}

}  // namespace
}  // namespace configtest
