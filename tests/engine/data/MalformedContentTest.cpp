/*
 * Feeds faulty scenes and templates to the loader and checks that the error text says where the
 * fault is and what was expected, and that the world is left as it was. Scenes are built from text
 * through BuildSceneFromJson, which gives back an empty string on success and the collected errors
 * otherwise. The templates and the asset that the scenes refer to are provided by path in the
 * fixture, so some faults lie in the scene and others in a file it uses.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/data/DataFixture.h"

namespace datatest {
namespace {

// Every entry of messageParts must occur in the message, in no set order, so one case can check an
// error reported in more than one place.
struct BadScene {
  const char* what;
  std::string json;
  std::vector<const char*> messageParts;
};

// One node holding one component; `fields` is the body of its "fields" object.
std::string WithSample(const std::string& fields) {
  // The Sample is always component 0 of node 0, so its faults are expected under
  // /nodes/0/components/0/fields. Kid has no components, which makes A/Kid a node that exists but
  // cannot satisfy a reference to a Helper.
  return R"({"nodes": [{"name": "A", "components": [{"type": "Sample", "fields": {)" + fields +
         R"(}}], "children": [{"name": "Kid"}]}, {"name": "B", "components": [{"type": "Helper"}]}]})";
}

class MalformedContentTest : public DataFixture {
 protected:
  MalformedContentTest() {
    testkit::ProvideResourceJson("templates/Tree",
                                 R"({"components": [{"type": "Helper"}], "children": [{"name": "Leaves"}]})");
    // A string stands where Helper has an int, so the fault belongs to this file and not to the
    // scene that uses it.
    testkit::ProvideResourceJson("templates/Broken",
                                 R"({"components": [{"type": "Helper", "fields": {"value": "x"}}]})");
    // The child is an instance of the very template it is part of, so building it would never end.
    // A field that merely refers to its own template is allowed.
    testkit::ProvideResourceJson("templates/Loop", R"({"children": [{"template": "templates/Loop"}]})");
    // Has no components, so a field that wants a template with a Helper on its root must refuse
    // it.
    testkit::ProvideResourceJson("templates/Bare", R"({"name": "Bare"})");
    // A valid asset, so that ../Wooden is refused for the way its path is written and not for want
    // of a resource called Wooden.
    testkit::ProvideResourceJson("Wooden", R"({"type": "Crate", "fields": {"weight": 1}})");
  }
};

TEST_F(MalformedContentTest, EachKindOfBadFileIsReportedWithItsLocationAndWhatWasExpected) {
  // Two kinds of path appear here. Places in a file are JSON Pointers with list indexes, as in
  // /nodes/0/components/0/type, while node references such as A/Kid use node names. Some values
  // sit just past a rule: 3000000000 is whole but above 2147483647, and in the curve [[1, 0], [0,
  // 1]] it is key 1 that is blamed, since its time 0 comes after time 1. The 100000 brackets are
  // never closed, yet the depth limit has to be reported, with the place where the nesting began.
  const BadScene cases[] = {
      {"syntax error, with its line",
       "{\n  \"nodes\": [\n    {\"name\": \"A\" \"tag\": \"x\"}\n  ]\n}",
       {"<test scene>:3: JSON syntax error"}},
      {"not a scene", R"([1, 2])", {"/: expected a scene"}},
      {"unknown scene member", R"({"nodes": [], "nodez": []})", {"/nodez: unknown member 'nodez' of a scene"}},
      {"unknown node member",
       R"({"nodes": [{"name": "A", "childern": []}]})",
       {"/nodes/0/childern: unknown member 'childern' of a node"}},
      {"unknown class",
       R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"/nodes/0/components/0/type: unknown component class 'Nope'"}},
      {"abstract class", R"({"nodes": [{"components": [{"type": "Abstract"}]}]})", {"cannot be created"}},
      {"asset class as a component",
       R"({"nodes": [{"components": [{"type": "Crate"}]}]})",
       {"'Crate' is not a component class"}},
      {"component without a type",
       R"({"nodes": [{"components": [{"fields": {}}]}]})",
       {"/nodes/0/components/0/type: expected the component's class name"}},
      {"unknown field",
       WithSample(R"("spead": 1)"),
       {"/nodes/0/components/0/fields/spead: unknown field 'spead' of Sample (fields: flag, count"}},
      {"fraction for an int",
       WithSample(R"("count": 1.5)"),
       {"/nodes/0/components/0/fields/count: expected a whole number that fits 32 bits for int, got a number"}},
      {"int out of range", WithSample(R"("count": 3000000000)"), {"expected a whole number that fits 32 bits"}},
      {"string for a float",
       WithSample(R"("speed": "fast")"),
       {"/fields/speed: expected a number for float, got a string"}},
      {"number for a bool", WithSample(R"("flag": 1)"), {"expected true or false for bool, got an integer"}},
      {"unknown enum value",
       WithSample(R"("mood": "Happy")"),
       {"/fields/mood: unknown value 'Happy' of enum Mood (expected one of Calm, Angry, Sleepy)"}},
      {"short vector",
       WithSample(R"("v3": [1, 2])"),
       {"/fields/v3: expected an array of 3 numbers or an object with x, y, z for Vec3"}},
      {"unknown vector member",
       WithSample(R"("v3": {"x": 1, "q": 2})"),
       {"/fields/v3/q: unknown member 'q' of Vec3"}},
      {"bad colour", WithSample(R"("color": "#12")"), {"/fields/color: expected", "#RRGGBB(AA)"}},
      {"zero quaternion", WithSample(R"("exact": [0, 0, 0, 0])"), {"expected a non-zero quaternion"}},
      {"curve keys out of order",
       WithSample(R"("curve": [[1, 0], [0, 1]])"),
       {"/fields/curve/1: curve keys must be in time order"}},
      {"bad curve wrap",
       WithSample(R"("curve": {"keys": [], "postWrap": "Bounce"})"),
       {"/fields/curve/postWrap: expected one of Clamp, Loop, PingPong"}},
      {"wrong element in a list",
       WithSample(R"("points": [[0, 0, 0], [1, "x", 0]])"),
       {"/fields/points/1: expected an array of 3 numbers"}},
      {"list given a single value",
       WithSample(R"("counts": 3)"),
       {"/fields/counts: expected an array for list of int, got an integer"}},
      {"unknown record member",
       WithSample(R"("stop": {"lable": "x"})"),
       {"/fields/stop/lable: unknown field 'lable' of Stop"}},
      {"dangling node reference",
       WithSample(R"("target": "A/Missing")"),
       {"/fields/target: no node 'A/Missing' in this file"}},
      {"node reference inside a record",
       WithSample(R"("stops": [{"marker": "Nowhere"}])"),
       {"/fields/stops/0/marker: no node 'Nowhere'"}},
      {"component reference to a node without one",
       WithSample(R"("helper": "A/Kid")"),
       {"/fields/helper: node 'A/Kid' has no component Helper"}},
      {"component reference naming an unrelated class",
       WithSample(R"("helper": {"node": "A", "component": "Sample"})"),
       {"/fields/helper/component: class Sample is not a Helper"}},
      {"missing asset", WithSample(R"("crate": "Plastic")"), {"/fields/crate: no resource 'Plastic'"}},
      {"asset of another class",
       WithSample(R"("crate": "templates/Tree")"),
       {"/fields/crate: resource 'templates/Tree' is a Template, not a Crate"}},
      {"template without the component its field asks for",
       WithSample(R"("helperPrefab": "templates/Bare")"),
       {"/fields/helperPrefab: template 'templates/Bare' has no Helper on its root node"}},
      {"resource path leaving the root", WithSample(R"("crate": "../Wooden")"), {"bad resource path '../Wooden'"}},
      {"missing template",
       R"({"nodes": [{"template": "templates/Nope"}]})",
       {"/nodes/0/template: no resource 'templates/Nope'"}},
      {"malformed template, reported in its own file",
       R"({"nodes": [{"template": "templates/Broken"}]})",
       {"templates/Broken.json:/components/0/fields/value: expected a whole number",
        "resource 'templates/Broken' could not be loaded"}},
      {"template containing itself",
       R"({"nodes": [{"template": "templates/Loop"}]})",
       {"template 'templates/Loop' contains an instance of itself"}},
      {"override of a node the template lacks",
       R"({"nodes": [{"template": "templates/Tree", "overrides": [{"node": "Trunk", "active": false}]}]})",
       {"/nodes/0/overrides/0/node: the template has no node 'Trunk'"}},
      {"override of a component the node lacks",
       R"({"nodes": [{"template": "templates/Tree", "overrides": [{"node": "Leaves", "component": "Helper", "fields": {}}]}]})",
       {"/nodes/0/overrides/0/component: node 'Leaves' of the instance has no Helper"}},
      {"override field of the wrong type",
       R"({"nodes": [{"template": "templates/Tree", "overrides": [{"component": "Helper", "fields": {"value": true}}]}]})",
       {"/nodes/0/overrides/0/fields/value: expected a whole number"}},
      {"layer out of range",
       R"({"nodes": [{"layer": 40}]})",
       {"/nodes/0/layer: expected a layer number 0 to 31, got 40"}},
      {"number too large for a double",
       WithSample(R"("speed": 1e400)"),
       {"<test scene>:1:/nodes/0/components/0/fields/speed: number 1e400 is out of range"}},
      {"nesting far deeper than any content",
       WithSample(R"("counts": )" + std::string(100000, '[')),
       {"/nodes/0/components/0/fields/counts/... (256 levels): nested deeper than 256 levels"}},
      {"bad transform member",
       R"({"nodes": [{"transform": {"positon": [0, 0, 0]}}]})",
       {"/nodes/0/transform/positon: unknown member 'positon' of a transform"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case because one world serves the whole table.
    const std::size_t roots = World().GetRootCount();
    const std::string message = testkit::BuildSceneFromJson(c.json);
    // An ASSERT ends the test at once, so a case that loads by mistake hides the ones after it;
    // the EXPECT checks below let the table go on.
    ASSERT_FALSE(message.empty()) << "loaded although malformed";
    for (const char* part : c.messageParts) EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(World().GetRootCount(), roots) << "nothing of a bad file joins the world";
  }
}

TEST_F(MalformedContentTest, ALongChainOfTemplatesEachHoldingTheNextStopsAtTheNestingLimitAndNamesTheChain) {
  // Each file is valid and no template contains itself, so neither of those errors can end the
  // load; the limit of 128 nested nodes has to, long before all 6000 links are followed.
  constexpr int kChain = 6000;
  for (int i = 0; i < kChain; ++i) {
    // The raw string is cut after the C to insert the number of the next link: C0 holds C1, and
    // C5999 holds C6000.
    testkit::ProvideResourceJson("templates/C" + std::to_string(i),
                                 R"({"children": [{"template": "templates/C)" + std::to_string(i + 1) + R"("}]})");
  }
  // Gives the last link something to find, so the chain has no missing resource.
  testkit::ProvideResourceJson("templates/C" + std::to_string(kChain), R"({"name": "End"})");
  const std::string message = testkit::BuildSceneFromJson(R"({"nodes": [{"template": "templates/C0"}]})");
  EXPECT_NE(message.find("nodes nested more than 128 deep (through templates/C0 -> templates/C1 -> templates/C2 -> "
                         "... -> "),
            std::string::npos)
      << message.substr(0, 2000);
  EXPECT_EQ(World().GetRootCount(), 0u);
}

TEST_F(MalformedContentTest, NothingOfABadSceneRunsEvenWhenMostOfItIsFine) {
  // The faultless node comes first, so it would already be awake if nodes joined the world while
  // the rest was still being read.
  const char* scene = R"({"nodes": [
    {"name": "Good", "components": [{"type": "HookProbe"}]},
    {"name": "Bad", "components": [{"type": "Sample", "fields": {"count": "many"}}]}
  ]})";
  EXPECT_NE(testkit::BuildSceneFromJson(scene), "");
  // Stepping frames gives a hook put off to a later frame the chance to run and be caught by the
  // check of the log.
  StepFrames(2);
  EXPECT_EQ(World().GetRootCount(), 0u);
  EXPECT_TRUE(HookProbe::Events().empty());
}

TEST_F(MalformedContentTest, EveryErrorOfAFileIsListedNotJustTheFirst) {
  // Three fields of one component are wrong in different ways, so reading has to carry on past the
  // first bad value within the same object.
  const std::string message = testkit::BuildSceneFromJson(WithSample(R"("count": "a", "speed": "b", "flag": 3)"));
  EXPECT_NE(message.find("/fields/count"), std::string::npos);
  EXPECT_NE(message.find("/fields/speed"), std::string::npos);
  EXPECT_NE(message.find("/fields/flag"), std::string::npos);
}

}  // namespace
}  // namespace datatest
