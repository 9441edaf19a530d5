/*
 * Checks that a template can be placed many times, from a scene file or by Instantiate, with each
 * copy standing on its own. References between nodes of the template must lead to the matching
 * nodes of the copy, while references to anything outside stay as they are. Overrides in a scene
 * change one instance, and the loaded template must neither change nor wake.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "tests/engine/data/DataFixture.h"

namespace datatest {
namespace {

using engine::SceneNode;
using engine::Vec3;

// A tree whose Sample points at its own child and at its own Helper.
constexpr const char* kTree = R"({
  "name": "Tree",
  "components": [{"type": "Sample", "fields": {"count": 1, "target": "Tree/Leaves",
                   "helper": "Tree/Leaves", "nodes": ["Tree", "Tree/Leaves"]}}],
  "children": [{"name": "Leaves", "components": [{"type": "Helper", "fields": {"value": 5}},
                                                 {"type": "HookProbe"}]}]
})";

class TemplateInstanceTest : public DataFixture {
 protected:
  TemplateInstanceTest() { testkit::ProvideResourceJson("templates/Tree", kTree); }
};

TEST_F(TemplateInstanceTest, TwoInstancesInASceneAreIndependentWithTheirOwnReferencesAndOverrides) {
  // An override without a node applies to the root of the instance, and "node" names one below it.
  // References in an override use the names of the scene, hence Oak and Sun, where the template
  // itself says Tree. Pine has no overrides but adds a component and a child to what the template
  // brings.
  const char* scene = R"({"nodes": [
    {"name": "Sun"},
    {"template": "templates/Tree", "name": "Oak", "transform": {"position": [5, 0, 0]},
     "overrides": [{"component": "Sample", "fields": {"count": 2, "nodes": ["Oak", "Sun"]}},
                   {"node": "Leaves", "component": "Helper", "fields": {"value": 8}}]},
    {"template": "templates/Tree", "name": "Pine",
     "components": [{"type": "Special"}], "children": [{"name": "Cone"}]}
  ]})";
  ASSERT_EQ(testkit::BuildSceneFromJson(scene), "");
  SceneNode& oak = *World().FindByPath("Oak");
  SceneNode& pine = *World().FindByPath("Pine");
  SceneNode& sun = *World().FindByPath("Sun");
  auto* oakSample = oak.GetComponent<Sample>();
  auto* pineSample = pine.GetComponent<Sample>();

  EXPECT_EQ(oak.GetLocalPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(oakSample->count, 2);
  EXPECT_EQ(pineSample->count, 1) << "an override changes its own instance only";
  EXPECT_EQ(oak.FindChild("Leaves")->GetComponent<Helper>()->value, 8);
  EXPECT_EQ(pine.FindChild("Leaves")->GetComponent<Helper>()->value, 5);

  EXPECT_EQ(oakSample->target.Get(), oak.FindChild("Leaves"));
  EXPECT_EQ(pineSample->target.Get(), pine.FindChild("Leaves"));
  // The file gives just the path of a node; the type of the field selects the Helper on it.
  EXPECT_EQ(pineSample->helper.Get(), pine.FindChild("Leaves")->GetComponent<Helper>());
  // The overriding list replaces that of the template and is not appended to it, so there are two
  // entries and not four.
  ASSERT_EQ(oakSample->nodes.size(), 2u);
  EXPECT_EQ(oakSample->nodes[0].Get(), &oak);
  EXPECT_EQ(oakSample->nodes[1].Get(), &sun) << "an override may point outside the instance";
  EXPECT_EQ(pineSample->nodes[0].Get(), &pine);

  EXPECT_NE(pine.GetComponent<Special>(), nullptr);
  EXPECT_NE(pine.FindChild("Cone"), nullptr);
  // No frame is stepped in this test, so the log holds Awake for the two copies and no Start.
  EXPECT_EQ(HookProbe::Events(), (std::vector<std::string>{"Awake Leaves", "Awake Leaves"}))
      << "the copies woke; the template did not";
}

TEST_F(TemplateInstanceTest, ALoadedTemplateInstantiatedTwiceGivesIndependentRemappedCopies) {
  engine::Ref<engine::Template> tree = engine::Resources::Load<engine::Template>("templates/Tree");
  ASSERT_TRUE(tree);
  SceneNode& outside = CreateNode("Outside");
  // Goes to index 2, after Tree and Tree/Leaves. The node is not part of the template, so both
  // copies must keep pointing at this one node.
  tree->GetRoot().GetComponent<Sample>()->nodes.push_back(&outside);

  SceneNode& a = engine::Instantiate(*tree);
  SceneNode& b = engine::Instantiate(*tree);
  auto* sa = a.GetComponent<Sample>();
  auto* sb = b.GetComponent<Sample>();
  EXPECT_EQ(sa->target.Get(), a.FindChild("Leaves"));
  EXPECT_EQ(sb->target.Get(), b.FindChild("Leaves"));
  EXPECT_EQ(sa->nodes[2].Get(), &outside);
  EXPECT_EQ(sb->nodes[2].Get(), &outside);
  // Changed after both copies exist, so a Sample shared with the other copy or with the template
  // would show 99 there.
  sa->count = 99;
  EXPECT_EQ(sb->count, 1);
  EXPECT_EQ(tree->GetRoot().GetComponent<Sample>()->count, 1);
  // One probe for each copy; an awake template would add a third entry.
  EXPECT_EQ(HookProbe::Events().size(), 2u);
}

TEST_F(TemplateInstanceTest, TemplatesNestAndMayReferToThemselves) {
  // The prefab field only refers to Grove and creates no instance, so naming itself does not
  // recurse. The file gives no name, and the node takes Grove from the end of the path.
  testkit::ProvideResourceJson("templates/Grove", R"({
    "components": [{"type": "Sample", "fields": {"prefab": "templates/Grove"}}],
    "children": [{"template": "templates/Tree", "name": "Birch",
                  "overrides": [{"component": "Sample", "fields": {"target": "Grove"}}]}]
  })");
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"template": "templates/Grove"}]})"), "");
  SceneNode& grove = *World().FindByPath("Grove");
  // A template reference is not remapped as node references are: the copy still points at the
  // loaded template.
  EXPECT_EQ(grove.GetComponent<Sample>()->prefab.Get(),
            engine::Resources::Load<engine::Template>("templates/Grove").Get());
  SceneNode* birch = grove.FindChild("Birch");
  ASSERT_NE(birch, nullptr);
  EXPECT_EQ(birch->GetComponent<Sample>()->target.Get(), &grove) << "remapped from the template's root to the copy";
  // This reference was written in Tree, which is nested inside Grove, so it has to survive both
  // levels and end at the Leaves of this Birch.
  EXPECT_EQ(birch->GetComponent<Sample>()->helper.Get(), birch->FindChild("Leaves")->GetComponent<Helper>());
}

TEST_F(TemplateInstanceTest, AnInstanceOverrideReachesTheNthComponentOfAClass) {
  testkit::ProvideResourceJson("templates/Pair", R"({"components": [{"type": "Helper"}, {"type": "Special"}]})");
  // The index counts from 0 over the components that are Helpers, derived classes included. The
  // second override names neither node nor component, so it sets a property of the root node
  // itself.
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"template": "templates/Pair",
      "overrides": [{"component": "Helper", "index": 1, "fields": {"value": 4}},
                    {"active": false}]}]})"),
            "");
  SceneNode* pair = World().FindByName("Pair", true);
  ASSERT_NE(pair, nullptr);
  EXPECT_FALSE(pair->IsActiveSelf());
  EXPECT_EQ(pair->GetComponent<Special>()->value, 4) << "index 1 of the Helpers is the Special";
  // The plain Helper keeps its 0, which shows that the override touched index 1 alone. Were
  // component 0 of another class, the cast would throw and fail the test.
  EXPECT_EQ(dynamic_cast<Helper&>(pair->GetComponentAt(0)).value, 0);
}

}  // namespace
}  // namespace datatest
