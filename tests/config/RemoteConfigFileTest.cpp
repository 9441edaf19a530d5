// A designer's tuning file: valid entries reach the remote configuration and the table, each bad entry is
// reported once by key, and without a readable file nothing syncs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "config/RemoteConfigFile.h"
#include "config/RemoteValues.h"
#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::RemoteConfigFile;
using isles::RemoteConfigFileResult;
using isles::RemoteValues;

// Feeds JSON text to the loader and then checks three places for the outcome: the returned counts,
// the warnings in the captured log, and the tuning values themselves. Those values live in two
// layers. The remote configuration is what the typed getters read, and the static fields change
// only when a sync copies it over, so a test that reads both can tell a load that fed nothing from
// one that fed but did not sync. Both layers outlast a single load, and a restarted world clears
// them.
class RemoteConfigFileTest : public testkit::WorldFixture {
 protected:
  RemoteConfigFileTest() {
    // mkdtemp overwrites the six trailing X characters in place, so it needs a writable string,
    // and folder_ can take the name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "isles-config-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  ~RemoteConfigFileTest() override {
    // With an error code, remove_all reports a file system failure there instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path WriteFile(const char* name, const std::string& text) {
    const auto path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller can load the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static isles::LocalRemoteConfig& Remote() { return isles::PublisherServices::Local()->Remote(); }

  std::filesystem::path folder_;
};

TEST_F(RemoteConfigFileTest, AFileOverridesTheKeysItNamesAndTheRestKeepTheirDefaults) {
  // Besides a comment line, the text crosses number types both ways: 70 goes to a float field and
  // 150.0 to an int field. The last key has no field in the table but still counts as applied,
  // which makes five.
  const auto file = WriteFile("tuning.json", R"({
    // faster player for the playtest
    "PlayerSpeed": 5.5,
    "SegwayMaxDuration": 200,
    "CameraFoV": 70,
    "SegwayDefaultDuration": 150.0,
    "interstitial-blacklist": "shop,chest"
  })");

  const RemoteConfigFileResult result = RemoteConfigFile::Load(file);

  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.appliedKeys, 5);
  EXPECT_EQ(result.rejectedKeys, 0);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(RemoteValues::PlayerSpeed, 5.5f);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 200);
  EXPECT_EQ(RemoteValues::CameraFoV, 70.0f);
  EXPECT_EQ(RemoteValues::SegwayDefaultDuration, 150) << "a whole number written with a point is still whole";
  EXPECT_EQ(RemoteValues::SegwaySpeed, 7.5f);
  EXPECT_EQ(RemoteValues::PlayerCarryCapacity1, 5);
  EXPECT_EQ(RemoteValues::Get("interstitial-blacklist", ""), "shop,chest");
}

TEST_F(RemoteConfigFileTest, EachUnknownKeyAndWrongTypeIsReportedOnceByNameAndTheRestStillApplies) {
  // Nine of the eleven keys fail, each in its own way: a misspelling, text, a fraction or 1e12 for
  // an int, a bool or null for a float, and so on. Only EmployeeSpeed and SalesmanRedCount remain
  // to be applied.
  const char* rejected[] = {"PlayerSpeeed",    "SegwayMaxDuration",     "PlayerCarryCapacity1",
                            "PlayerSpeed",     "ChestMaxReward",        "SegwaySpeed",
                            "int-start-level", "interstitial-interval", "GroundColor"};
  const RemoteConfigFileResult result = RemoteConfigFile::LoadText(R"({
    "PlayerSpeeed": 5,
    "SegwayMaxDuration": "long",
    "PlayerCarryCapacity1": 5.5,
    "PlayerSpeed": true,
    "ChestMaxReward": 1e12,
    "SegwaySpeed": null,
    "int-start-level": "3",
    "interstitial-interval": [90],
    "GroundColor": [0, 0, 0, 255],
    "EmployeeSpeed": 3.5,
    "SalesmanRedCount": 30
  })",
                                                                   "tuning.json");

  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.appliedKeys, 2);
  EXPECT_EQ(result.rejectedKeys, 9);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 9);
  // Together with the total of nine warnings above, one hit per key shows that no key is skipped
  // or reported twice.
  for (const char* key : rejected) EXPECT_EQ(Log().Count("\"" + std::string(key) + "\""), 1) << key;
  EXPECT_EQ(RemoteValues::EmployeeSpeed, 3.5f);
  EXPECT_EQ(RemoteValues::SalesmanRedCount, 30);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 180);
  EXPECT_EQ(RemoteValues::PlayerCarryCapacity1, 5);
  EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
  EXPECT_EQ(RemoteValues::ChestMaxReward, 25000);
  EXPECT_EQ(RemoteValues::GroundColor, (isles::Color32{192, 165, 126, 255}));
  EXPECT_EQ(RemoteValues::GetInt("int-start-level", 3), 3);
  EXPECT_EQ(RemoteValues::GetInt("PlayerSpeeed", -1), -1) << "unknown keys stay out of the remote configuration";
}

TEST_F(RemoteConfigFileTest, AFileThatCannotBeUsedIsReportedAndNeitherFeedsNorSyncs) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
  };
  // In order: no file at all, an object cut off before its end, valid JSON whose root is a list
  // instead of an object, and a file of zero bytes.
  const Case cases[] = {
      {"missing.json", nullptr},
      {"broken.json", R"({"PlayerSpeed": 5.5,)"},
      {"list.json", R"([{"PlayerSpeed": 5.5}])"},
      {"empty.json", ""},
  };
  for (const Case& c : cases) {
    Log().Clear();
    // As if the publisher had delivered a value: a load that fails must not sync it into the table.
    Remote().SetValues({{"PlayerSpeed", 9.0f}});
    const auto path = c.text != nullptr ? WriteFile(c.name, c.text) : folder_ / c.name;

    const RemoteConfigFileResult result = RemoteConfigFile::Load(path);

    EXPECT_FALSE(result.loaded) << c.name;
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1) << c.name;
    EXPECT_TRUE(Log().Has(c.name)) << "the warning names the file";
    EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f) << c.name;
    // The getter still finds the 9 set above, so a failed load leaves the earlier configuration in
    // place, while the 4 in the field shows that nothing was synced.
    EXPECT_EQ(RemoteValues::GetFloat("PlayerSpeed", 0.0f), 9.0f) << c.name;
  }
}

TEST_F(RemoteConfigFileTest, AValueTheReaderCannotHoldIsReportedByKeyAndTheRestStillApplies) {
  struct Case {
    const char* what;
    std::string value;
    const char* problem;
  };
  // 1e400 lies beyond the largest double, about 1.8e308. The nested lists pass the 256 levels
  // named in the message, by far or, with 300, just enough. In the last case both problems occur
  // and the number, which comes first, is the one reported.
  const Case cases[] = {
      {"beyond any number", "1e400", "number 1e400 is out of range (line 1); ignored"},
      {"beyond any number, negative, in a list", "[1, -2E+999]", "number -2E+999 is out of range (line 1); ignored"},
      {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'),
       "nested deeper than 256 levels; ignored"},
      {"both at once", "[1e400, " + std::string(300, '[') + std::string(300, ']') + "]",
       "number 1e400 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().Clear();
    const RemoteConfigFileResult result = RemoteConfigFile::LoadText(
        R"({"SegwaySpeed": 9, "PlayerSpeed": )" + c.value + R"(, "CameraFoV": 70})", "tuning.json");
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.appliedKeys, 2);
    EXPECT_EQ(result.rejectedKeys, 1);
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Log().Has("tuning.json: \"PlayerSpeed\": " + std::string(c.problem)));
    EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
    EXPECT_EQ(RemoteValues::SegwaySpeed, 9.0f);
    EXPECT_EQ(RemoteValues::CameraFoV, 70.0f);
  }
}

TEST_F(RemoteConfigFileTest, AKnownKeyNestedDeepButWithinTheLimitIsShownCutShort) {
  // 200 levels stay under the limit of 256, so the value is read and then refused for its type;
  // the warning quotes only its beginning.
  const RemoteConfigFileResult result = RemoteConfigFile::LoadText(
      R"({"PlayerSpeed": )" + std::string(200, '[') + std::string(200, ']') + "}", "t.json");
  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.rejectedKeys, 1);
  EXPECT_TRUE(Log().Has("\"PlayerSpeed\" needs a number, not [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...; ignored"));
}

TEST_F(RemoteConfigFileTest, AHundredThousandUnknownKeysAreEachReportedAndTheKnownOneStillApplies) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i) text += "\"Unknown" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  // Unknown7 comes a second time here, so the text has 100,002 entries but 100,001 distinct keys:
  // one applied and 100,000 rejected.
  text += R"("PlayerSpeed": 5.5, "Unknown7": 1})";
  const RemoteConfigFileResult result = RemoteConfigFile::LoadText(text, "big.json");
  EXPECT_EQ(result.appliedKeys, 1);
  EXPECT_EQ(result.rejectedKeys, 100000) << "a repeated key is one key; its last value counts";
  EXPECT_EQ(RemoteValues::PlayerSpeed, 5.5f);
  EXPECT_EQ(Log().Count("\"Unknown99999\""), 1);
}

TEST_F(RemoteConfigFileTest, WithoutAFileNothingSyncsAndEveryReadAnswersItsDefault) {
  // Running a few frames gives the world the chance to sync by itself, which it must not do
  // without a configuration.
  StepFrames(3);

  EXPECT_FALSE(Remote().HasConfiguration());
  for (const auto& field : RemoteValues::Fields()) EXPECT_EQ(field.Current(), field.defaultValue) << field.key;
  EXPECT_EQ(RemoteValues::GetFloat("PlayerSpeed", -1.0f), -1.0f);
  EXPECT_EQ(RemoteValues::GetInt("int-start-level", 3), 3);
}

TEST_F(RemoteConfigFileTest, ASecondFileReplacesTheFirstWhileTheTableKeepsWhatWasSynced) {
  RemoteConfigFile::LoadText(R"({"PlayerSpeed": 5.5, "SegwaySpeed": 9})", "first.json");
  // This load drops PlayerSpeed from the remote configuration, so the getter below answers its
  // fallback. The sync finds no remote value for the key and keeps what the field held, 5.5.
  RemoteConfigFile::LoadText(R"({"SegwaySpeed": 10})", "second.json");

  EXPECT_EQ(RemoteValues::GetFloat("PlayerSpeed", -1.0f), -1.0f);
  EXPECT_EQ(RemoteValues::PlayerSpeed, 5.5f);
  EXPECT_EQ(RemoteValues::SegwaySpeed, 10.0f);
}

TEST_F(RemoteConfigFileTest, ANewWorldStartsWithoutTheFilesValues) {
  RemoteConfigFile::LoadText(R"({"PlayerSpeed": 5.5})", "tuning.json");

  RestartWorld();

  EXPECT_FALSE(Remote().HasConfiguration());
  EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
}

}  // namespace
