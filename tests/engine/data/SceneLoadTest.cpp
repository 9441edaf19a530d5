/*
 * Builds scenes from JSON and checks the nodes, components and references that come out, and when
 * their hooks run. Text goes in through BuildSceneFromJson, which returns an empty string on
 * success, or through SceneLoader, which returns a LoadResult. Loading puts the roots into the
 * world and wakes the active ones; checking finds the same errors but leaves the world as it was.
 * Hook order is read from HookProbe's shared log, which has to be empty when a test starts for the
 * exact comparisons to hold.
 */
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/data/DataFixture.h"

namespace datatest {
namespace {

using engine::Quat;
using engine::SceneNode;
using engine::Vec3;

class SceneLoadTest : public DataFixture {
 protected:
  // Callers pass a path that the scene is known to hold: EXPECT records a miss with its path but
  // does not end the test.
  SceneNode& Root(const char* path) {
    SceneNode* node = World().FindByPath(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
};

// Every field type, with values that only read back right if nothing is lost on the way.
constexpr const char* kEveryFieldScene = R"({
  "nodes": [
    {
      "name": "Holder", "tag": "Player", "layer": 5,
      "transform": {"position": [1.5, -2, 3.25], "rotation": [0, 90, 0], "scale": [2, 2, 0.5]},
      "components": [
        {"type": "Sample", "fields": {
          "flag": true, "count": -42, "speed": 0.1, "label": "héllo \"there\"", "mood": "Sleepy",
          "v2": [1, 2], "v3": {"x": 3, "y": 4, "z": 5}, "v4": [6, 7, 8, 9.5],
          "turn": [10, 20, 30], "exact": [0, 0.6, 0, 0.8],
          "color": "#FF800040",
          "curve": {"keys": [[0, 0, 0, 2], {"time": 1, "value": 1, "inTangent": 0.5}], "postWrap": "PingPong"},
          "target": "Holder/Child", "helper": {"node": "Other", "component": "Special"},
          "crate": "Wooden", "prefab": "templates/Plain", "helperPrefab": "templates/WithHelper",
          "counts": [3, 1, 2], "points": [[0, 0, 1], {"x": 2}], "nodes": ["Holder", "Other", null],
          "names": ["a", ""],
          "stops": [{"label": "first", "wait": 1.5, "at": [1, 1, 1], "marker": "Other"}, {}],
          "stop": {"label": "one"}, "hidden_": 9
        }},
        {"type": "Helper", "enabled": false}
      ],
      "children": [{"name": "Child", "active": false}]
    },
    {"name": "Other", "components": [{"type": "Helper"}, {"type": "Special", "fields": {"value": 3}}]}
  ]
})";

// The scene mixes the accepted spellings of one kind of value: vectors and curve keys appear both
// as lists and as objects, and a reference as a bare path or as a node with a component class.
// Comparisons are exact, without tolerance.
TEST_F(SceneLoadTest, ASceneWithEveryFieldTypeReadsBackExactly) {
  // These three must exist before the scene is built, or its references would fail the load. The
  // root of WithHelper needs its Helper because the field is a TemplateRef<Helper>.
  WriteFile("Wooden", R"({"type": "Crate", "fields": {"weight": 12}})");
  WriteFile("templates/Plain", R"({"name": "Plain"})");
  WriteFile("templates/WithHelper", R"({"components": [{"type": "Helper"}]})");
  ASSERT_EQ(testkit::BuildSceneFromJson(kEveryFieldScene), "");

  SceneNode& holder = Root("Holder");
  SceneNode& other = Root("Other");
  auto* s = holder.GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, -42);
  // The suffix matters: the float nearest 0.1 is not equal to the double 0.1.
  EXPECT_EQ(s->speed, 0.1f);
  EXPECT_EQ(s->label, "héllo \"there\"");
  EXPECT_EQ(s->mood, Mood::Sleepy);
  EXPECT_EQ(s->v2, engine::Vec2(1, 2));
  EXPECT_EQ(s->v3, Vec3(3, 4, 5));
  EXPECT_EQ(s->v4, engine::Vec4(6, 7, 8, 9.5f));
  EXPECT_EQ(s->turn, engine::QuatFromEulerDegrees(Vec3(10, 20, 30)));
  // JSON lists x, y, z, w as [0, 0.6, 0, 0.8], while this constructor takes w first, so 0.8 leads.
  // As 0.36 + 0.64 = 1, the quaternion already has unit length.
  EXPECT_EQ(s->exact, Quat(0.8f, 0.0f, 0.6f, 0.0f));
  // Read in pairs, #FF800040 gives FF = 255, 80 = 128, 00 = 0 and 40 = 64 for alpha, each divided
  // by 255.
  EXPECT_EQ(s->color, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
  ASSERT_EQ(s->curve.Keys().size(), 2u);
  EXPECT_EQ(s->curve.Keys()[0], (engine::Keyframe{0, 0, 0, 2}));
  // The object form of this key gives no outTangent, which therefore stays 0. In the same way the
  // curve names only postWrap, so preWrap stays Clamp.
  EXPECT_EQ(s->curve.Keys()[1], (engine::Keyframe{1, 1, 0.5f, 0}));
  EXPECT_EQ(s->curve.preWrap, engine::CurveWrap::Clamp);
  EXPECT_EQ(s->curve.postWrap, engine::CurveWrap::PingPong);
  EXPECT_EQ(s->target.Get(), holder.FindChild("Child")) << "inactive nodes are found by path too";
  // Special derives from Helper, and Other lists a plain Helper before it, so a search by the
  // field's class alone would stop too early.
  EXPECT_EQ(s->helper.Get(), other.GetComponent<Special>()) << "the named class, not the first Helper";
  ASSERT_TRUE(s->crate);
  EXPECT_EQ(s->crate->weight, 12);
  EXPECT_EQ(s->crate->GetName(), "Wooden");
  ASSERT_TRUE(s->prefab);
  EXPECT_EQ(s->prefab->GetRoot().GetName(), "Plain");
  ASSERT_TRUE(s->helperPrefab);
  EXPECT_EQ(s->helperPrefab->GetRoot().GetName(), "WithHelper") << "a template root is named after its file";
  EXPECT_EQ(s->counts, (std::vector<int>{3, 1, 2}));
  // The second point is written as {"x": 2}; the members it leaves out are 0.
  EXPECT_EQ(s->points, (std::vector<Vec3>{Vec3(0, 0, 1), Vec3(2, 0, 0)}));
  ASSERT_EQ(s->nodes.size(), 3u);
  EXPECT_EQ(s->nodes[0].Get(), &holder);
  EXPECT_EQ(s->nodes[1].Get(), &other);
  // A null in a list keeps its place, so the size is 3 and not 2.
  EXPECT_FALSE(s->nodes[2]);
  EXPECT_EQ(s->names, (std::vector<std::string>{"a", ""}));
  ASSERT_EQ(s->stops.size(), 2u);
  EXPECT_EQ(s->stops[0].label, "first");
  EXPECT_EQ(s->stops[0].wait, 1.5f);
  EXPECT_EQ(s->stops[0].at, Vec3(1));
  EXPECT_EQ(s->stops[0].marker.Get(), &other);
  // The second stop is written as {}, which still makes an element, with its default values.
  EXPECT_EQ(s->stops[1].label, "");
  EXPECT_EQ(s->stop.label, "one");
  EXPECT_EQ(s->Hidden(), 9) << "non-public registered fields load too";

  EXPECT_FALSE(holder.GetComponent<Helper>()->IsEnabled());
  EXPECT_EQ(holder.GetTag(), "Player");
  EXPECT_EQ(holder.GetLayer(), 5);
  EXPECT_EQ(holder.GetLocalPosition(), Vec3(1.5f, -2, 3.25f));
  // The expected rotation is normalised as well because the comparison is exact; the `turn` field
  // above is compared without that step.
  EXPECT_EQ(holder.GetLocalRotation(), glm::normalize(engine::QuatFromEulerDegrees(Vec3(0, 90, 0))));
  EXPECT_EQ(holder.GetLocalScale(), Vec3(2, 2, 0.5f));
  EXPECT_FALSE(holder.FindChild("Child")->IsActiveSelf());
}

TEST_F(SceneLoadTest, FieldsLeftOutKeepTheirConstructorValues) {
  // The component has no "fields" object at all, which is allowed and leaves it as constructed.
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"name": "A", "components": [{"type": "Sample"}]}]})"), "");
  auto* s = Root("A").GetComponent<Sample>();
  EXPECT_EQ(s->color, engine::Color{});
  EXPECT_EQ(s->turn, engine::kIdentityRotation);
  EXPECT_TRUE(s->IsEnabled());
}

TEST_F(SceneLoadTest, AwakeRunsOnceTheWholeSceneExistsInTreeOrderAndStartAtTheFirstFrame) {
  // First refers to a node under the later root. If each root woke as soon as it was read, the
  // probe would find neither the count of 7 nor a target that is in the world.
  const char* scene = R"({"nodes": [
    {"name": "First", "components": [{"type": "HookProbe", "fields": {"other": "Second/Inner"}}],
     "children": [{"name": "FirstChild", "components": [{"type": "HookProbe"}]}]},
    {"name": "Second", "children": [{"name": "Inner", "components": [
      {"type": "Sample", "fields": {"count": 7}}, {"type": "HookProbe"}]}]}
  ]})";
  ASSERT_EQ(testkit::BuildSceneFromJson(scene), "");
  auto* probe = Root("First").GetComponent<HookProbe>();
  EXPECT_EQ(probe->countSeenAtAwake, 7) << "fields are set before any Awake";
  EXPECT_TRUE(probe->otherInWorldAtAwake) << "every root is in the world before any Awake";
  // Parents come before their children and roots follow file order. Second has no probe itself, so
  // Inner is the third entry.
  EXPECT_EQ(HookProbe::Events(), (std::vector<std::string>{"Awake First", "Awake FirstChild", "Awake Inner"}));
  // The three Awakes are already logged; this frame adds three Starts at indices 3 to 5, in the
  // same order.
  StepFrame();
  EXPECT_EQ(HookProbe::Events().size(), 6u);
  EXPECT_EQ(HookProbe::Events()[3], "Start First");
  EXPECT_EQ(HookProbe::Events()[5], "Start Inner");
}

TEST_F(SceneLoadTest, AnInactiveRootStaysInactiveAndAsleep) {
  ASSERT_EQ(testkit::BuildSceneFromJson(
                R"({"nodes": [{"name": "Off", "active": false, "components": [{"type": "HookProbe"}]}]})"),
            "");
  EXPECT_TRUE(HookProbe::Events().empty());
  SceneNode* off = World().FindByName("Off", true);
  ASSERT_NE(off, nullptr);
  // Awake runs within this call, at the first activation: no frame is stepped before the log is
  // checked.
  off->SetActive(true);
  EXPECT_EQ(HookProbe::Events(), (std::vector<std::string>{"Awake Off"}));
}

TEST_F(SceneLoadTest, ScenesLoadFromFilesUnderTheResourcesRoot) {
  WriteFile("scenes/Small", R"({
    // comments are allowed in content files
    "nodes": [{"name": "Only"}]
  })");
  const engine::LoadResult result = engine::SceneLoader::Load(World(), "scenes/Small");
  EXPECT_TRUE(result.Ok()) << result.Message();
  EXPECT_NE(World().FindByPath("Only"), nullptr);

  // An absent scene comes back as a result that is not Ok and names the file that was looked for.
  const engine::LoadResult missing = engine::SceneLoader::Load(World(), "scenes/Nope");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Message().find("Nope.json"), std::string::npos) << missing.Message();
}

TEST_F(SceneLoadTest, CheckingASceneReportsWhatLoadingWouldButNothingJoinsTheWorldNorWakes) {
  const char* good = R"({"nodes": [{"name": "Probe", "components": [{"type": "HookProbe"}]}]})";
  EXPECT_TRUE(engine::SceneLoader::CheckText(World(), good).Ok());
  EXPECT_EQ(World().GetRootCount(), 0u);
  // A hook left waiting would run only once a frame passes, so the log is checked after one.
  StepFrame();
  EXPECT_TRUE(HookProbe::Events().empty());

  const char* bad = R"({"nodes": [{"name": "A", "components": [{"type": "Sample", "fields": {"count": "many"}}]}]})";
  // Both calls get the same text and the same file name, so the messages can be compared whole:
  // name, pointers and wording must agree.
  const engine::LoadResult checked = engine::SceneLoader::CheckText(World(), bad, "bad.json");
  const engine::LoadResult loaded = engine::SceneLoader::LoadText(World(), bad, "bad.json");
  ASSERT_FALSE(checked.Ok());
  EXPECT_EQ(checked.Message(), loaded.Message());
}

TEST_F(SceneLoadTest, ACheckCanHandBackTheSceneTreeDetachedAndAsleep) {
  WriteFile("scenes/Kept", R"({"nodes": [{"name": "Top", "children": [{"name": "Probe",
      "components": [{"type": "HookProbe"}]}]}, {"name": "Second"}]})");
  // The checked tree belongs to the caller, not to the world, and is freed with this vector.
  std::vector<std::unique_ptr<SceneNode>> roots;
  ASSERT_TRUE(engine::SceneLoader::Check(World(), "scenes/Kept", roots).Ok());
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetName(), "Top");
  // The probe sits one level down, so this shows that children come back with their roots and that
  // the silence below covers them too.
  EXPECT_EQ(roots[0]->GetChild(0).GetName(), "Probe");
  EXPECT_EQ(World().GetRootCount(), 0u);
  StepFrame();
  EXPECT_TRUE(HookProbe::Events().empty());

  WriteFile("scenes/Broken", R"({"nodes": [{"name": "A", "components": [{"type": "Sample",
      "fields": {"count": "many"}}]}]})");
  // `roots` still holds the two nodes from the check above, so finding it empty shows that a
  // failed check clears the list and does not leave the earlier tree in it.
  EXPECT_FALSE(engine::SceneLoader::Check(World(), "scenes/Broken", roots).Ok());
  EXPECT_TRUE(roots.empty()) << "nothing of a bad file is handed back";
}

}  // namespace
}  // namespace datatest
