// The one JSON text reader: documents as nlohmann would build them (file order, last of a repeated key), and
// the texts nlohmann would throw on or that would hurt later refused with what and where.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/JsonText.h"

namespace {

using engine::JsonTextError;
using engine::ParseJsonText;
using Ordered = nlohmann::ordered_json;

// Gives the keys in iteration order, which for ordered_json is the order of insertion.
std::vector<std::string> Keys(const Ordered& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(JsonText, ObjectsKeepFileOrderAndTheLastOfARepeatedKeyBothSmallAndLarge) {
  for (const int members : {3, 40}) {
    SCOPED_TRACE(members);
    std::string text = "{";
    std::vector<std::string> expected;
    // Counting down makes file order differ from sorted order: for 3 members the keys come as k3,
    // k2, k1, so a reader that sorted them would be caught.
    for (int i = members; i > 0; --i) {
      text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
      expected.push_back("k" + std::to_string(i));
    }
    // This k2 is a repeat, so it is not added to the expected keys. For 3 members they stay k3,
    // k2, k1, nested, while the value of k2 turns from 2 into "again".
    text += R"("k2": "again", "nested": {"b": [1, {"c": null}], "a": 2}})";
    expected.push_back("nested");
    JsonTextError error;
    const auto doc = ParseJsonText<Ordered>(text, error);
    ASSERT_TRUE(doc) << error.Describe();
    EXPECT_EQ(Keys(*doc), expected);
    EXPECT_EQ((*doc)["k2"], "again") << "the last value of a repeated key, in the first one's place";
    EXPECT_EQ((*doc)["nested"], Ordered::parse(R"({"b": [1, {"c": null}], "a": 2})"));
    // Plain json sorts its keys, so this compares content and not order.
    const auto plain = ParseJsonText<nlohmann::json>(text, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, nlohmann::json::parse(text));
  }
}

TEST(JsonText, WhatCannotBeReadIsNamedWithItsKindLineAndPlace) {
  struct Case {
    const char* what;
    std::string text;
    JsonTextError::Kind kind;
    // Counted from 1; 0 means that no line is given, and Describe then leaves out the "line N: "
    // prefix.
    int line;
    // A JSON Pointer, empty for the document as a whole. A slash inside a key is written ~1, so
    // the key b/c appears as b~1c.
    const char* pointer;
    const char* message;
  };
  // In the first case the stray 3 stands on the third line, after elements 0 and 1 of the list,
  // hence /a/2. In the depth case the object is level 1, so 255 arrays fit and the 256th is
  // refused; its pointer is a followed by 255 zeros, which makes the 256 levels named in the text.
  const Case cases[] = {
      {"syntax", "{\n  \"a\": [1,\n  2 3]\n}", JsonTextError::Kind::Syntax, 3, "/a/2", "JSON syntax error: "},
      {"trailing text", "{} {}", JsonTextError::Kind::Syntax, 1, "", "JSON syntax error: "},
      {"comment where none are allowed", "// note\n{}", JsonTextError::Kind::Syntax, 1, "", "JSON syntax error: "},
      {"number too large", "{\"a\": {\"b/c\": [0, 1e400]}}", JsonTextError::Kind::NumberOutOfRange, 1, "/a/b~1c/1",
       "number 1e400 is out of range"},
      {"too deep", R"({"a": )" + std::string(300, '[') + std::string(300, ']') + "}", JsonTextError::Kind::TooDeep,
       0, "/a/0/0/0/0/0/... (256 levels)", "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsonTextError error;
    EXPECT_FALSE(ParseJsonText<Ordered>(c.text, error));
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.pointer, c.pointer);
    // A search limited to position 0 can match only at the start, so this is a prefix test. The
    // details after "JSON syntax error: " are left open.
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
}

TEST(JsonText, NestingUpToTheLimitAndCommentsWhenAllowedAreRead) {
  JsonTextError error;
  const std::string deepest = std::string(256, '[') + std::string(256, ']');
  EXPECT_TRUE(ParseJsonText<nlohmann::json>(deepest, error)) << error.Describe();
  // One more array makes 257 levels, which is over the default limit but within the 300 allowed on
  // the next line.
  EXPECT_FALSE(ParseJsonText<nlohmann::json>("[" + deepest + "]", error));
  EXPECT_TRUE(ParseJsonText<nlohmann::json>("[" + deepest + "]", error, {.maxNesting = 300}));
  const auto commented = ParseJsonText<Ordered>("// why\n{\"a\": /* one */ 1}", error, {.allowComments = true});
  ASSERT_TRUE(commented) << error.Describe();
  EXPECT_EQ((*commented)["a"], 1);
}

TEST(JsonText, ReadingOnLeavesEachUnreadableValueNullAndListsItInOrder) {
  const std::string text =
      "{\"a\": 1e400,\n \"b\": [\"1e999 in a string\", -1.5e308, 2],\n \"c\": " + std::string(300, '[') +
      std::string(300, ']') + ",\n \"d\": 1.5e3}";
  std::vector<JsonTextError> skipped;
  JsonTextError error;
  // With a list to write to, a number out of range or a value nested too deep no longer fails the
  // parse; it becomes null and is noted in the list.
  const auto doc = ParseJsonText<Ordered>(text, error, {.skipped = &skipped});
  ASSERT_TRUE(doc) << error.Describe();
  EXPECT_TRUE((*doc)["a"].is_null());
  // Digits inside a string are not read as a number, and -1.5e308 still fits a double, whose limit
  // is about 1.8e308, so nothing here is skipped.
  EXPECT_EQ((*doc)["b"], Ordered::parse(R"(["1e999 in a string", -1.5e308, 2])"));
  EXPECT_EQ((*doc)["d"], 1500);
  // The levels within the limit are kept; the first one beyond it is the null.
  const Ordered* level = &(*doc)["c"];
  // The root object is level 1, which leaves 255 arrays under c. The loop steps through those 255,
  // raising depth from 1 to 256, and stops at the null put in place of the next array.
  int depth = 1;
  while (level->is_array()) level = &(*level)[0], ++depth;
  EXPECT_TRUE(level->is_null());
  EXPECT_EQ(depth, 256);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].Describe(), "line 1: number 1e400 is out of range (at /a)");
  EXPECT_EQ(skipped[1].Describe(), "nested deeper than 256 levels (at /c/0/0/0/0/0/... (256 levels))");
  EXPECT_FALSE(ParseJsonText<Ordered>("{\"a\": 1,\n\"b\": [0, 1e400]}", error));
  EXPECT_EQ(error.Describe(), "line 2: number 1e400 is out of range (at /b/1)")
      << "without a list, the first one fails";
}

TEST(JsonText, APreviewIsCutShort) {
  EXPECT_EQ(engine::JsonPreview(nlohmann::json::parse(R"({"a": [1, 2, 3]})")), R"({"a":[1,2,3]})");
  // The limit of 10 includes the dots: one opening quote, six x and three dots.
  EXPECT_EQ(engine::JsonPreview(nlohmann::json(std::string(100, 'x')), 10), "\"xxxxxx...");
}

}  // namespace
