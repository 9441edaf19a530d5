/*
 * Checks that records turn into compact JSON text and back without loss. Reading fills an object
 * the caller already has, so members absent from the text keep their values. It is more lenient
 * than scene loading, since unknown members are skipped and a missing asset reads as null, but
 * broken JSON and values of the wrong type still fail with an error text.
 */
#include "engine/data/RecordJson.h"

#include <gtest/gtest.h>

#include "tests/engine/data/DataFixture.h"

namespace datatest {
namespace {

using engine::ParseRecordJson;
using engine::RecordToJson;
using engine::Vec3;

class RecordJsonTest : public DataFixture {};

TEST_F(RecordJsonTest, RecordsAreWrittenCompactlyInFieldOrder) {
  EXPECT_EQ(RecordToJson(SaveData{{"Log", "Log", "Plank"}}), R"({"productItems":["Log","Log","Plank"]})");
  EXPECT_EQ(RecordToJson(SaveData{}), R"({"productItems":[]})");
  // The float 0.1f is written in short form; printed as a double it would be 0.10000000149011612.
  EXPECT_EQ(RecordToJson(Vec3(-10, 0, 0.1f)), R"({"x":-10,"y":0,"z":0.1})");
}

TEST_F(RecordJsonTest, StoredTextsReadBackWhateverTheirSpacing) {
  SaveData data;
  ASSERT_TRUE(ParseRecordJson(" {\n \"productItems\" : [ \"Log\",\"Plank\" ] }\n", data));
  EXPECT_EQ(data.productItems, (std::vector<std::string>{"Log", "Plank"}));

  // Starting from 1 shows that y was left alone, as a reset would give 0.
  Vec3 position(1, 1, 1);
  ASSERT_TRUE(ParseRecordJson(R"({"x": 2.5, "z": -3})", position));
  EXPECT_EQ(position, Vec3(2.5f, 1, -3)) << "missing members keep their values";

  // These values suffer from short formatting: six significant digits would turn the last into
  // 123457, and six fixed decimals would turn 1e-7 into 0.
  const Vec3 odd(0.1f, 1e-7f, 123456.789f);
  Vec3 back;
  ASSERT_TRUE(ParseRecordJson(RecordToJson(odd), back));
  EXPECT_EQ(back, odd);
}

TEST_F(RecordJsonTest, ColoursCurvesEnumsRotationsAndNestedRecordsReadBackAsWritten) {
  Look look;
  look.color = engine::Color{0.25f, 0.5f, 1.0f, 0.1f};
  look.curve = engine::AnimationCurve({engine::Keyframe{0, 1, 0, -2}, engine::Keyframe{0.5f, 0, 3, 0}});
  look.curve.postWrap = engine::CurveWrap::Loop;
  // Not the default mood, so a field skipped on reading would show.
  look.mood = Mood::Angry;
  look.turn = engine::QuatFromEulerDegrees(Vec3(0, 33, 0));
  Stop stop;
  stop.label = "s";
  stop.at = Vec3(1, 2, 3);
  look.stops = {stop};
  const std::string text = RecordToJson(look);
  EXPECT_NE(text.find(R"("mood":"Angry")"), std::string::npos) << text;
  Look back;
  ASSERT_TRUE(ParseRecordJson(text, back)) << text;
  EXPECT_EQ(back.color, look.color);
  EXPECT_EQ(back.curve, look.curve);
  EXPECT_EQ(back.mood, look.mood);
  EXPECT_EQ(back.turn, look.turn);
  ASSERT_EQ(back.stops.size(), 1u);
  EXPECT_EQ(back.stops[0].at, stop.at);
  // Writing the copy again also covers what is not compared above, such as the label and wait of
  // the stop.
  EXPECT_EQ(RecordToJson(back), text);
}

TEST_F(RecordJsonTest, UnknownMembersAreSkipped) {
  SaveData data;
  ASSERT_TRUE(ParseRecordJson(R"({"version": 2, "productItems": ["Stone"], "extra": {"a": [1]}})", data));
  EXPECT_EQ(data.productItems, (std::vector<std::string>{"Stone"}));
}

TEST_F(RecordJsonTest, TextThatIsNotJsonOrHoldsTheWrongTypesIsAnError) {
  // The first three are not JSON: empty, cut off and plain words. The other three are valid JSON
  // of the wrong shape: a string for a list, numbers for strings, and a list for the record.
  const char* bad[] = {
      "",     "{\"productItems\": [\"Log\"", "not json", R"({"productItems": "Log"})", R"({"productItems": [1, 2]})",
      R"([])"};
  for (const char* text : bad) {
    SaveData data;
    std::string error;
    EXPECT_FALSE(ParseRecordJson(text, data, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(RecordJsonTest, AssetReferencesAreStoredByPathAndResolvedWhenTheAssetExists) {
  // The file has to exist before Load is called below. Its path without the .json ending is also
  // what the record stores.
  WriteFile("Log", R"({"type": "Crate"})");
  RequirementsSaveData saved;
  saved.items.push_back(RequirementItem{engine::Resources::Load<Crate>("Log"), 3});
  saved.items.push_back(RequirementItem{nullptr, 0});
  const std::string text = RecordToJson(saved);
  EXPECT_EQ(text, R"({"items":[{"productDefinition":"Log","amount":3},{"productDefinition":null,"amount":0}]})");

  RequirementsSaveData loaded;
  ASSERT_TRUE(ParseRecordJson(text, loaded));
  ASSERT_EQ(loaded.items.size(), 2u);
  EXPECT_EQ(loaded.items[0].productDefinition, saved.items[0].productDefinition);
  EXPECT_EQ(loaded.items[0].amount, 3);

  // The same missing asset in a scene file would be an error; here the rest of the item must still
  // be read.
  ASSERT_TRUE(ParseRecordJson(R"({"items":[{"productDefinition":"Gone","amount":1}]})", loaded));
  EXPECT_FALSE(loaded.items[0].productDefinition) << "an asset that no longer exists reads as null";
  EXPECT_EQ(loaded.items[0].amount, 1);
}

}  // namespace
}  // namespace datatest
