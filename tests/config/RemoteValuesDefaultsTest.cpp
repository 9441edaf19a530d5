// Every remote key holds its designed default from start-up, in the designed field order, and a new world
// puts back any default the last one changed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteValues.h"
#include "tests/kit/WorldFixture.h"

namespace isles {
// Pins the designed default of every remote value and compares it with the live fields, once per
// key through a parameterised test and once as a whole for names and order. All of these tests
// draw on one expected table, so a changed default or a new field needs its row there. The fields
// are static and keep their values between worlds, which is why the last test alters some and
// checks that a restart restores them. This printer sits in the colour's own namespace because
// GoogleTest finds it by argument-dependent lookup; the casts make the channels print as numbers
// rather than characters.
void PrintTo(const Color32& c, std::ostream* out) {
  *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace isles

namespace {

using isles::Color32;
using isles::RemoteValue;
using isles::RemoteValues;

// One row of the expected table, also used as the parameter of a test. GoogleTest copies rows
// freely, which is fine for the key because it points to a string literal that lives as long as
// the program.
struct ExpectedDefault {
  const char* key;
  // The literal in a row sets the type as well as the number: 60.0f is a float and 60 an int. Keep
  // the suffix when editing a row, so that it goes on matching the kind of its field.
  RemoteValue value;
};

// The design's table, in field order. Build-site amounts that the design gives only as a series are pinned
// here with the values chosen for it.
const std::vector<ExpectedDefault>& ExpectedDefaults() {
  // Being local to the function, the table is built on the first call, so it is ready however
  // early the parameterised suite asks for its rows. Row order counts, since one test compares it
  // with the order of the fields; put a new row where its field stands, not at the end. Some rows
  // form a series that is easy to check by hand: MuseumItemConstructor2 costs 10000 and each later
  // one 5000 more, so number 21 comes to 10000 + 19 * 5000 = 105000.
  static const std::vector<ExpectedDefault> table = {
      {"SendConsoleWarningToServer", -1.0f},
      {"SendConsoleErrorToServer", -1.0f},
      {"CameraFoV", 60.0f},
      {"CameraDistance", 22.0f},
      {"CameraRotationX", 50.0f},
      {"CameraRotationY", 0.0f},
      {"GroundColor", Color32{192, 165, 126, 255}},
      {"PlayerSpeed", 4.0f},
      {"PlayerSpeedIncrease", 0.4f},
      {"PlayerCarryCapacity1", 5},
      {"PlayerCarryCapacity2", 7},
      {"PlayerCarryCapacity3", 9},
      {"PlayerCarryCapacity4", 11},
      {"PlayerCarryCapacity5", 13},
      {"PlayerCarryCapacity6", 15},
      {"PlayerCarryCapacity7", 17},
      {"PlayerCarryCapacity8", 20},
      {"EmployeeSpeed", 3.0f},
      {"EmployeeSpeedIncrease", 0.3f},
      {"EmployeeCarryCapacity1", 2},
      {"EmployeeCarryCapacity2", 3},
      {"EmployeeCarryCapacity3", 4},
      {"EmployeeCarryCapacity4", 5},
      {"SellZoneSpeed", 4.0f},
      {"SellZoneSpeedIncrease", 0.4f},
      {"SellZoneCapacity1", 16},
      {"SellZoneCapacity2", 20},
      {"SellZoneCapacity3", 24},
      {"SellZoneCapacity4", 28},
      {"SellZoneCapacity5", 32},
      {"SellZoneCapacity6", 36},
      {"MainFactorySpeed", 1.0f},
      {"RedFactorySpeed", 0.9f},
      {"GreenFactorySpeed", 0.9f},
      {"PurpleFactorySpeed", 0.9f},
      {"BlueFactorySpeed", 0.9f},
      {"BlackFactorySpeed", 0.9f},
      {"YellowFactorySpeed", 0.9f},
      {"NewCollectionClaimMultiplier", 2},
      {"NewCollectionRewardedMultiplier", 10},
      {"SegwaySpeed", 7.5f},
      {"SegwayDefaultDuration", 120},
      {"SegwayDurationIncrease", 15},
      {"SegwayMaxDuration", 180},
      {"LimoCooldownDuration", 60},
      {"LimoRewardMultiplier", 2.0f},
      {"MuseumVIPCooldownDuration", 300},
      {"MuseumItemZonesPriceGap", 5000},
      {"MuseumItemPriceMultiplier", 70},
      {"DynamiteManDynamiteCount", 10},
      {"ChestCooldownDuration", 60},
      {"ChestRewardMultiplier", 20},
      {"ChestMaxReward", 25000},
      {"GemCountSmallRock", 3},
      {"GemCountMediumRock", 9},
      {"GemCountBigRock", 12},
      {"GoldOreCount1stLayer", 6},
      {"GoldOreCount2ndLayer", 9},
      {"MainFactoryBoostedSpeed", 2.0f},
      {"MainFactoryBoostCooldownDuration", 10},
      {"MainFactoryBoostDuration", 300},
      {"GoldDrillerGeneratePeriod", 60},
      {"GoldDrillerBoostedGeneratePeriod", 5},
      {"GoldBoostCooldownDuration", 10},
      {"GoldBoostDuration", 60},
      {"SalesmanRedCount", 25},
      {"SalesmanGreenCount", 15},
      {"SalesmanPurpleCount", 12},
      {"SalesmanBlueCount", 9},
      {"SalesmanBlackCount", 7},
      {"SalesmanYellowCount", 5},
      {"SalesmanGoldBarCount", 8},
      {"MainFactoryConstructor_interactor", 100},
      {"RedUpgradeLevel2_interactor", 200},
      {"RedUpgradeLevel3_interactor", 200},
      {"GreenFactoryConstructor_interactor", 300},
      {"GreenUpgradeLevel2_interactor", 500},
      {"GreenUpgradeLevel3_interactor", 500},
      {"PurpleFactoryConstructor_interactor", 750},
      {"PurpleUpgradeLevel2_interactor", 1000},
      {"PurpleUpgradeLevel3_interactor", 1000},
      {"BlueFactoryConstructor_interactor", 1500},
      {"BlueUpgradeLevel2_interactor", 2000},
      {"BlueUpgradeLevel3_interactor", 2000},
      {"BlackFactoryConstructor_interactor", 2500},
      {"BlackUpgradeLevel2_interactor", 3500},
      {"BlackUpgradeLevel3_interactor", 3500},
      {"YellowFactoryConstructor_interactor", 4500},
      {"YellowUpgradeLevel2_interactor", 6500},
      {"YellowUpgradeLevel3_interactor", 6500},
      {"HireMinerEmployeeZone01_interactor", -1},
      {"HireMinerEmployeeZone02_interactor", -1},
      {"DetonatorConstructor_interactor", -1},
      {"DynamiteManManager_interactor", -1},
      {"JewelerR1_interactor", -1},
      {"JewelerL2_interactor", -1},
      {"JewelerR2_interactor", -1},
      {"JewelerR3_interactor", -1},
      {"EarringsFactoryConstructor_interactor", 7500},
      {"NecklaceFactoryConstructor_interactor", 9000},
      {"RingFactoryConstructor_interactor", 11000},
      {"BraceletFactoryConstructor_interactor", 13000},
      {"GobletFactoryConstructor_interactor", 15000},
      {"CrownFactoryConstructor_interactor", 18000},
      {"MuseumItemConstructor_interactor", 0},
      {"MuseumItemConstructor2_interactor", 10000},
      {"MuseumItemConstructor3_interactor", 15000},
      {"MuseumItemConstructor4_interactor", 20000},
      {"MuseumItemConstructor5_interactor", 25000},
      {"MuseumItemConstructor6_interactor", 30000},
      {"MuseumItemConstructor7_interactor", 35000},
      {"MuseumItemConstructor8_interactor", 40000},
      {"MuseumItemConstructor9_interactor", 45000},
      {"MuseumItemConstructor10_interactor", 50000},
      {"MuseumItemConstructor11_interactor", 55000},
      {"MuseumItemConstructor12_interactor", 60000},
      {"MuseumItemConstructor13_interactor", 65000},
      {"MuseumItemConstructor14_interactor", 70000},
      {"MuseumItemConstructor15_interactor", 75000},
      {"MuseumItemConstructor16_interactor", 80000},
      {"MuseumItemConstructor17_interactor", 85000},
      {"MuseumItemConstructor18_interactor", 90000},
      {"MuseumItemConstructor19_interactor", 95000},
      {"MuseumItemConstructor20_interactor", 100000},
      {"MuseumItemConstructor21_interactor", 105000},
      {"GoldMine_interactor", 20000},
      {"HireGoldMinerEmployeeZone_interactor", -1},
      {"DrillerFactory01Constructor_interactor", 10000},
      {"DrillerFactory02Constructor_interactor", 20000},
      {"DrillerFactory03Constructor_interactor", 30000},
      {"DrillerFactory04Constructor_interactor", 40000},
      {"DrillerFactory05Constructor_interactor", 50000},
      {"DrillerFactory06Constructor_interactor", 60000},
      {"MansionConstructor_interactor", 50000},
      {"TerritoryHouseConstructor_interactor", 0},
      {"BarbequeConstructor_interactor", 15000},
      {"FountainConstructor_interactor", 25000},
      {"UpgradeHouseLvl2_interactor", 100000},
      {"UpgradeHouseLvl3_interactor", 150000},
      {"UpgradeHouseLvl4_interactor", 250000},
      {"TerritoryGarageConstructor01_interactor", 30000},
      {"CarConstructor01_interactor", 20000},
      {"CarConstructor02_interactor", 30000},
      {"CarConstructor03_interactor", 40000},
      {"CarConstructor04_interactor", 50000},
      {"CarConstructor05_interactor", 60000},
      {"TerritoryGarageConstructor02_interactor", 80000},
      {"CarConstructor06_interactor", 70000},
      {"CarConstructor07_interactor", 80000},
      {"CarConstructor08_interactor", 90000},
      {"CarConstructor09_interactor", 100000},
      {"TerritoryGardenConstructor_interactor", 40000},
      {"PoolConstructor_interactor", 60000},
      {"JacuzziConstructor_interactor", 80000},
      {"TerritoryTennisCourtConstructor_interactor", 120000},
      {"TerritoryHelipadConstructor_interactor", 200000},
      {"ChestFirstSpawnPoint", 50},
      {"SuperWorkerWorkTime", 120},
      {"SuperWorkerCapacity", 20},
      {"SuperWorkerSpeed", 6},
      {"OfflineCapMinutes", 120},
  };
  return table;
}

// The world fixture is already a GoogleTest fixture, so only the parameter interface is added to
// it. Each row runs as a test with a fixture of its own, and one wrong default does not hide the
// others.
class RemoteValueDefault : public testkit::WorldFixture, public ::testing::WithParamInterface<ExpectedDefault> {};

// Nothing is written or synced here, so the value read is the one that setting up the world leaves
// behind, whatever an earlier test in the same process did to the static field.
TEST_P(RemoteValueDefault, HoldsItsDefaultFromStartUp) {
  const isles::RemoteValueField* field = RemoteValues::FindField(GetParam().key);
  // Has to be an ASSERT: the next line dereferences the pointer, and a key without a field should
  // fail its own test instead of crashing the program.
  ASSERT_NE(field, nullptr);
  // Current() is compared rather than the field's recorded defaultValue, so code that changes a
  // value during start-up is caught as well.
  EXPECT_EQ(field->Current(), GetParam().value);
}

// The key becomes the end of the test name, as in
// EveryKey/RemoteValueDefault.HoldsItsDefaultFromStartUp/PlayerSpeed, which lets a single key be
// run by filter. GoogleTest accepts only letters, digits and underscores there and wants each name
// once, so a repeated key or one with a hyphen cannot be a row.
INSTANTIATE_TEST_SUITE_P(EveryKey, RemoteValueDefault, ::testing::ValuesIn(ExpectedDefaults()),
                         [](const auto& info) { return std::string(info.param.key); });

// A fixture without a parameter, so the checks on the whole table run once instead of once per
// row.
class RemoteValuesTableTest : public testkit::WorldFixture {};

// Catches what the test per key cannot: a field that has no row passes every one of those, but
// makes the two lists differ here. A swapped pair fails too.
TEST_F(RemoteValuesTableTest, FieldsAreTheDesignedKeysInTheDesignedOrder) {
  std::vector<std::string> keys, expected;
  for (const auto& field : RemoteValues::Fields()) keys.emplace_back(field.key);
  // The row's key is a bare pointer; copying it into a string makes the comparison one of text,
  // not of addresses.
  for (const auto& row : ExpectedDefaults()) expected.emplace_back(row.key);
  EXPECT_EQ(keys, expected);
}

// The test per key looks fields up by their text. This one names the static members, so renaming a
// member away from its key stops the build.
TEST_F(RemoteValuesTableTest, TheKeysTheGameReadsAreFieldsOfTheirOwnName) {
  EXPECT_EQ(RemoteValues::PlayerSpeed, 4.0f);
  EXPECT_EQ(RemoteValues::PlayerSpeedIncrease, 0.4f);
  EXPECT_EQ(RemoteValues::SegwaySpeed, 7.5f);
  EXPECT_EQ(RemoteValues::SegwayDefaultDuration, 120);
  EXPECT_EQ(RemoteValues::SegwayDurationIncrease, 15);
  EXPECT_EQ(RemoteValues::SegwayMaxDuration, 180);
}

TEST_F(RemoteValuesTableTest, ANewWorldPutsBackEveryDefaultTheLastOneChanged) {
  // The four writes cover a float, two ints and the colour, each with a value unlike its default,
  // so a reset that leaves out one kind of field shows up.
  RemoteValues::PlayerSpeed = 9.0f;
  RemoteValues::SegwayMaxDuration = 100;
  RemoteValues::UpgradeHouseLvl4_interactor = 1;
  RemoteValues::GroundColor = Color32{0, 0, 0, 0};

  RestartWorld();

  // Goes through every row, not just the four changed above, so a restart that disturbs another
  // field fails too.
  for (const auto& row : ExpectedDefaults())
    EXPECT_EQ(RemoteValues::FindField(row.key)->Current(), row.value) << row.key;
}

}  // namespace
