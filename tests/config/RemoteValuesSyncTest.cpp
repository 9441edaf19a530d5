// Sync takes each float and int field from the remote configuration under the field's name, falling back to
// the field's current value; the typed getters read any key straight through.
#include <string>

#include <gtest/gtest.h>

#include "config/RemoteValues.h"
#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::Color32;
using isles::RemoteValues;

// Puts values into the local remote configuration, calls Sync by hand and reads the static fields.
// Setting values alone does not touch the fields; Sync copies those whose key and type fit and
// leaves the rest as they are. The typed getters skip the fields and answer from the configuration
// or the caller's fallback.
class RemoteValuesSyncTest : public testkit::WorldFixture {
 protected:
  static isles::LocalRemoteConfig& Remote() { return isles::PublisherServices::Local()->Remote(); }

  // Compares each field with its own recorded default, so new fields are covered without a list to
  // maintain here.
  static void ExpectEveryFieldAtItsDefault() {
    for (const auto& field : RemoteValues::Fields()) EXPECT_EQ(field.Current(), field.defaultValue) << field.key;
  }
};

TEST_F(RemoteValuesSyncTest, ARemoteConfigurationWithoutAnyKeyLeavesEveryFieldAtItsDefault) {
  // An unrelated key makes the configuration non-empty, so Sync has something to look through and
  // still finds nothing for its fields.
  Remote().SetValues({{"someone-elses-key", 5}});

  RemoteValues::Sync();

  ExpectEveryFieldAtItsDefault();
}

TEST_F(RemoteValuesSyncTest, RemoteValuesReplaceTheFieldsOfTheSameName) {
  Remote().SetValues({{"PlayerSpeed", 5.5f},
                      {"SegwayMaxDuration", 240},
                      {"CameraFoV", 70},
                      {"UpgradeHouseLvl4_interactor", 300000}});

  RemoteValues::Sync();

  EXPECT_EQ(RemoteValues::PlayerSpeed, 5.5f);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 240);
  EXPECT_EQ(RemoteValues::CameraFoV, 70.0f) << "an int serves a float field";
  EXPECT_EQ(RemoteValues::UpgradeHouseLvl4_interactor, 300000);
  EXPECT_EQ(RemoteValues::SegwaySpeed, 7.5f);
}

TEST_F(RemoteValuesSyncTest, ARemoteValueOfAnotherTypeKeepsTheField) {
  // None of these is converted: 200.5 is not cut to 200 for the int field, and true does not
  // become 1 for the float.
  Remote().SetValues({{"PlayerSpeed", std::string("fast")}, {"SegwayMaxDuration", 200.5f}, {"SegwaySpeed", true}});

  RemoteValues::Sync();

  EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 180);
  EXPECT_EQ(RemoteValues::SegwaySpeed, 7.5f);
}

TEST_F(RemoteValuesSyncTest, ARemoteValueForTheGroundColourHasNoEffect) {
  // Tries a number and then a text, with a sync after each, since the second SetValues comes too
  // late for the first sync.
  Remote().SetValues({{"GroundColor", 0}});
  RemoteValues::Sync();
  Remote().SetValues({{"GroundColor", std::string("#000000")}});
  RemoteValues::Sync();

  EXPECT_EQ(RemoteValues::GroundColor, (Color32{192, 165, 126, 255}));
}

TEST_F(RemoteValuesSyncTest, AKeyMissingRemotelyKeepsWhateverTheFieldHeld) {
  // 6 and 90 differ from the defaults 4 and 180, so a Sync that fell back to the defaults would be
  // noticed.
  RemoteValues::PlayerSpeed = 6.0f;
  RemoteValues::SegwayMaxDuration = 90;
  Remote().SetValues({{"SegwaySpeed", 8.0f}});

  RemoteValues::Sync();
  // A second run must change nothing, because the fallback is the value the field already holds.
  RemoteValues::Sync();

  EXPECT_EQ(RemoteValues::PlayerSpeed, 6.0f);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 90);
  EXPECT_EQ(RemoteValues::SegwaySpeed, 8.0f);
}

TEST_F(RemoteValuesSyncTest, KeysAreCaseSensitive) {
  Remote().SetValues({{"playerspeed", 9.0f}, {"PLAYERSPEED", 9.0f}});

  RemoteValues::Sync();

  EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
}

TEST_F(RemoteValuesSyncTest, TheTypedGettersReadAnyKeyStraightFromTheRemoteConfiguration) {
  EXPECT_EQ(RemoteValues::GetInt("int-start-level", 3), 3);
  EXPECT_EQ(RemoteValues::GetFloat("interstitial-interval", 120.0f), 120.0f);
  EXPECT_EQ(RemoteValues::Get("interstitial-blacklist", ""), "");
  EXPECT_TRUE(RemoteValues::GetBool("ads-enabled", true));

  Remote().SetValues({{"int-start-level", 5},
                      {"interstitial-interval", 90.0f},
                      {"interstitial-blacklist", std::string("shop,,chest")},
                      {"ads-enabled", false}});

  EXPECT_EQ(RemoteValues::GetInt("int-start-level", 3), 5);
  EXPECT_EQ(RemoteValues::GetFloat("interstitial-interval", 120.0f), 90.0f);
  // The doubled comma comes back untouched: the getter hands over the text without splitting or
  // tidying it.
  EXPECT_EQ(RemoteValues::Get("interstitial-blacklist", ""), "shop,,chest");
  EXPECT_FALSE(RemoteValues::GetBool("ads-enabled", true));
  EXPECT_EQ(RemoteValues::GetInt("PlayerCarryCapacity1", -1), -1) << "getters do not fall back to the fields";
}

}  // namespace
