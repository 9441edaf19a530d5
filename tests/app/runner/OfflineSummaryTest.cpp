// What the summary after a time away makes of two tallies of the world, and how the popup words it.
#include <gtest/gtest.h>

#include "app/runner/OfflineSummaryText.h"
#include "app/runner/OfflineTally.h"

namespace isles {
namespace {

// Amounts made are running totals, so each kind is a difference: 160 - 40 logs are 120, and Stone,
// absent before, counts from zero. pileMoney is the level afterwards, while pileMoneyGained is
// signed and can fall below zero. What was already built or already full is not reported again.
TEST(OfflineSummary, CountsOnlyWhatChangedBetweenTheTallies) {
  WorldTally before;
  before.generated = {{"Log", 40}, {"Plank", 5}, {"Brick", 2}};
  before.pileMoney = 300;
  before.balance = 1000;
  before.built = {"Sawmill"};
  before.full = {"Sawmill Output"};
  WorldTally after = before;
  after.generated = {{"Log", 160}, {"Plank", 45}, {"Brick", 2}, {"Stone", 7}};
  after.pileMoney = 250;
  after.balance = 1400;
  after.built = {"Sawmill", "Plank road"};
  after.full = {"Brick factory Output", "Sawmill Output"};

  const OfflineSummary summary = Compare(before, after);
  const std::map<std::string, std::uint64_t> made = {{"Log", 120}, {"Plank", 40}, {"Stone", 7}};
  EXPECT_EQ(summary.made, made) << "a kind with nothing new is left out";
  EXPECT_EQ(summary.pileMoney, 250);
  EXPECT_EQ(summary.pileMoneyGained, -50) << "bankers took more than came in";
  EXPECT_EQ(summary.balanceGained, 400);
  EXPECT_EQ(summary.built, std::vector<std::string>{"Plank road"});
  EXPECT_EQ(summary.filled, std::vector<std::string>{"Brick factory Output"});
}

TEST(OfflineSummary, ThePopupNamesWhatWasMadeTheMoneyAndWhatWasBuilt) {
  OfflineSummary summary;
  summary.seconds = summary.plannedSeconds = 4320.0;
  summary.made = {{"Log", 120}, {"Plank", 40}};
  summary.pileMoney = 900;
  summary.pileMoneyGained = 600;
  summary.built = {"Plank road"};
  EXPECT_EQ(OfflineSummarySubtitle(summary), "1 h 12 min played out");
  // The kinds come in the order of their names, and the gain stands in brackets behind the level.
  EXPECT_EQ(OfflineSummaryBody(summary), "Made: 120 Log, 40 Plank\nMoney in piles: 900 (+600)\nBuilt: Plank road");

  // A skipped catch-up names both times, 600 s played of 7200 s planned, where a whole one names
  // just the time played.
  summary.skipped = true;
  summary.seconds = 600.0;
  summary.plannedSeconds = 7200.0;
  EXPECT_EQ(OfflineSummarySubtitle(summary), "10 min of 2 h played out");

  // An empty summary still has its first two lines, but with no gain there is no bracket, and with
  // nothing built there is no third line.
  const OfflineSummary nothing;
  EXPECT_EQ(OfflineSummaryBody(nothing), "Nothing was made.\nMoney in piles: 0");
}

}  // namespace
}  // namespace isles
