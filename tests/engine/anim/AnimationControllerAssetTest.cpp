/*
 * Checks how JSON text becomes an AnimationControllerAsset, and how bad text is refused. One test
 * loads a document that uses most features once and then walks the result, checking that names in
 * the text have become indices into the asset's arrays and that omitted keys have their defaults.
 * The other runs over a table of broken documents: each must yield a null asset and an error
 * string that begins with the expected place. The parser hands back its result and its error
 * separately, so the tests print the error whenever the pointer is not what they expect.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationControllerAsset.h"

namespace {

using engine::AnimationControllerAsset;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// The document exercises forward references: the Chop state's transition and the layer's
// defaultState both name Idle, which is listed after Chop, so names can be resolved only once the
// layer's whole state list is known.
TEST(AnimationControllerAssetTest, ReadsParametersClipsStatesAndTransitionsWithNamesResolved) {
  std::string error;
  const auto asset = AnimationControllerAsset::FromJsonText(R"({
    "parameters": [{"name": "Chop", "type": "trigger"}, {"name": "Carry", "type": "bool", "defaultBool": true},
                   {"name": "Speed", "type": "float", "defaultFloat": 0.5},
                   {"name": "Count", "type": "int", "defaultInt": 3}],
    "clips": [{"name": "ChopClip", "length": 0.8,
               "events": [{"time": 0.6, "function": "HideAxeTrail"}, {"time": 0.4, "function": "Hit"}]}],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Chop", "clip": "ChopClip", "speed": 1.5,
                            "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1, "offset": 0.2}]},
                           {"name": "Idle", "speedParameter": "Speed"}],
                "anyState": [{"to": "Chop", "conditions": [{"parameter": "Chop", "mode": "if"}],
                              "canTransitionToSelf": false}]},
               {"name": "Carry", "weight": 0, "states": [{"name": "Hold"}]}]
  })",
                                                            error);
  // ASSERT rather than EXPECT, because the lines below dereference the asset; the same goes for
  // the size checks that precede indexing.
  ASSERT_NE(asset, nullptr) << error;
  EXPECT_TRUE(asset->IsPlayable());

  ASSERT_EQ(asset->parameters.size(), 4u);
  EXPECT_EQ(asset->parameters[0].type, AnimatorParameterType::Trigger);
  EXPECT_TRUE(asset->parameters[1].defaultBool);
  EXPECT_FLOAT_EQ(asset->parameters[2].defaultFloat, 0.5f);
  EXPECT_EQ(asset->parameters[3].defaultInt, 3);
  // Lookup goes by name hash and gives the position in declaration order: Speed is the third
  // parameter, so 2.
  EXPECT_EQ(asset->FindParameter(engine::AnimatorNameHash("Speed")), 2);

  const auto& base = asset->layers[0];
  // Without its defaultState key the layer would start in its first state, Chop, at index 0; Idle
  // is the second, so 1.
  EXPECT_EQ(base.defaultStateIndex, 1);
  const auto& chop = base.states[0];
  EXPECT_FLOAT_EQ(chop.speed, 1.5f);
  const engine::AnimationClip& clip = asset->ClipOf(chop);
  EXPECT_EQ(clip.name, "ChopClip");
  // ChopClip has no "loop" key, so this pins the default.
  EXPECT_FALSE(clip.loop);
  ASSERT_EQ(clip.events.size(), 2u);
  EXPECT_EQ(clip.events[0].function, "Hit") << "events are sorted by time";
  ASSERT_EQ(chop.transitions.size(), 1u);
  // The transition's "to" is Idle, which is index 1 within the same layer's states.
  EXPECT_EQ(chop.transitions[0].destination, 1);
  EXPECT_TRUE(chop.transitions[0].HasExitTime());
  EXPECT_FLOAT_EQ(chop.transitions[0].exitTime, 0.9f);
  EXPECT_FLOAT_EQ(chop.transitions[0].offset, 0.2f);
  EXPECT_FLOAT_EQ(asset->ClipOf(base.states[1]).length, 1.0f) << "a state without a clip plays an empty 1 s clip";
  EXPECT_EQ(base.states[1].speedParameterIndex, 2);
  ASSERT_EQ(base.anyState.size(), 1u);
  // This transition has no exitTime key, and that must stay distinguishable from an exit time of
  // some value: it may be taken as soon as its conditions hold.
  EXPECT_FALSE(base.anyState[0].HasExitTime());
  EXPECT_FALSE(base.anyState[0].canTransitionToSelf);
  EXPECT_EQ(base.anyState[0].conditions[0].mode, AnimatorConditionMode::If);
  EXPECT_EQ(base.anyState[0].conditions[0].parameterIndex, 0);
  EXPECT_FLOAT_EQ(asset->layers[1].weight, 0.0f);
}

// One refused document. The struct holds plain pointers, which is fine because the table fills
// them with string literals that live for the whole run.
struct BadCase {
  const char* what;
  const char* json;
  const char* location;  // the start of the error
};

class AnimationControllerAssetErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimationControllerAssetErrorTest, BadContentIsRefusedWithItsJsonLocation) {
  std::string error;
  const auto asset = AnimationControllerAsset::FromJsonText(GetParam().json, error);
  EXPECT_EQ(asset, nullptr);
  // rfind with position 0 can match only at the start of the string, so this is a prefix test: 0
  // on a match, npos otherwise. A row can therefore give just the JSON path and leave the wording
  // after it free to change.
  EXPECT_EQ(error.rfind(GetParam().location, 0), 0u) << GetParam().what << ": " << error;
}

// Wraps a states array in a one-layer document by joining adjacent string literals, so the
// argument must itself be a literal. Commas inside it do not split the macro argument, since a
// literal is a single token. Errors in these rows start with /layers/0/states.
#define LAYER_WITH(states) R"({"layers": [{"name": "Base", "states": )" states "}]}"

// Two forms of location appear. Text that cannot be read as JSON values is located by line,
// including 1e400, which is above the largest double of about 1.8e308; readable content that
// breaks a rule is located by its path. Several rows have an empty or absent layers array and
// still expect a path under /parameters or /clips, so those sections must be reported ahead of the
// layers. The fractional int row expects "/parameters/0/default", which as a prefix also matches a
// longer member name.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationControllerAssetErrorTest,
    ::testing::Values(
        BadCase{"syntax", R"({"layers": [)", "line 1: expected well-formed JSON"},
        BadCase{"number beyond a double", LAYER_WITH(R"([{"name": "A", "speed": 1e400}])"),
                "line 1: number 1e400 is out of range (at /layers/0/states/0/speed)"},
        BadCase{"not an object", "[]", "/: expected an object"},
        BadCase{"no layers", R"({"parameters": []})", "/layers: expected an array"},
        BadCase{"no states", R"({"layers": [{"name": "Base", "states": []}]})",
                "/layers/0/states: expected at least"},
        BadCase{"unknown key", LAYER_WITH(R"([{"name": "A", "sped": 2}])"),
                "/layers/0/states/0/sped: unknown member"},
        BadCase{"negative speed", LAYER_WITH(R"([{"name": "A", "speed": -1}])"), "/layers/0/states/0/speed"},
        BadCase{"duplicate state", LAYER_WITH(R"([{"name": "A"}, {"name": "A"}])"), "/layers/0/states/1/name"},
        BadCase{"unknown clip", LAYER_WITH(R"([{"name": "A", "clip": "Run"}])"), "/layers/0/states/0/clip"},
        BadCase{"transition to nowhere",
                LAYER_WITH(R"([{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}])"),
                "/layers/0/states/0/transitions/0/to"},
        BadCase{"transition that never ends", LAYER_WITH(R"([{"name": "A", "transitions": [{"to": "A"}]}])"),
                "/layers/0/states/0/transitions/0: expected"},
        BadCase{"unknown parameter", LAYER_WITH(R"([{"name": "A", "transitions": [{"to": "A",
                           "conditions": [{"parameter": "Go", "mode": "if"}]}]}])"),
                "/layers/0/states/0/transitions/0/conditions/0/parameter"},
        BadCase{"trigger with a number mode",
                R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base",
                    "states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "Go",
                    "mode": "greater", "threshold": 1}]}]}]})",
                "/layers/0/anyState/0/conditions/0/mode"},
        BadCase{"number condition without threshold",
                R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "Base",
                    "states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "S",
                    "mode": "less"}]}]}]})",
                "/layers/0/anyState/0/conditions/0/threshold"},
        BadCase{"unknown parameter type", R"({"parameters": [{"name": "S", "type": "double"}], "layers": []})",
                "/parameters/0/type"},
        BadCase{"duplicate parameter",
                R"({"parameters": [{"name": "S", "type": "float"}, {"name": "S", "type": "bool"}], "layers": []})",
                "/parameters/1/name"},
        BadCase{"int with a fractional default",
                R"({"parameters": [{"name": "N", "type": "int", "defaultInt": 1.5}]})", "/parameters/0/default"},
        BadCase{"clip of no length", R"({"clips": [{"name": "C", "length": 0}], "layers": []})", "/clips/0/length"},
        BadCase{
            "event past the clip's end",
            R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 1.5, "function": "Hit"}]}], "layers": []})",
            "/clips/0/events/0/time"},
        BadCase{"event without a method", R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0.5}]}]})",
                "/clips/0/events/0/function"},
        BadCase{"speed parameter of another type",
                R"({"parameters": [{"name": "B", "type": "bool"}],
                    "layers": [{"name": "Base", "states": [{"name": "A", "speedParameter": "B"}]}]})",
                "/layers/0/states/0/speedParameter"},
        BadCase{"weight above one", R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "A"}]}]})",
                "/layers/0/weight"},
        BadCase{"unknown default state",
                R"({"layers": [{"name": "Base", "defaultState": "B", "states": [{"name": "A"}]}]})",
                "/layers/0/defaultState"}));

}  // namespace
