/*
 * Checks the rules by which dependency components decide whether a build site or its icon shows.
 * The fixture prepares one built and one unbuilt site; a test puts a component on a node of its
 * own, fills its public lists and the prefs, and calls Check directly, so no frame has to run.
 * Feeding the same input to the plain, combined and icon components shows where the icon is the
 * inverse of the others and where it is not. The icon text test alone depends on time.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "framework/construction/ConstructorCombinedDependency.h"
#include "framework/construction/ConstructorPrefsDependency.h"
#include "framework/construction/IconDependency.h"
#include "tests/framework/construction/SiteTestScene.h"

namespace {

using isles::Constructor;

class DependencyTest : public sitetest::SiteScene {
 protected:
  // The root is not initialised here: the tests need just the built state of the two sites, and
  // Build sets that at once.
  DependencyTest() {
    auto& root = MakeRoot();
    built = &MakeSite("Built", root.GetNode());
    unbuilt = &MakeSite("Unbuilt", root.GetNode());
    built->Build(false);
  }
  // Stores the value, or removes the key for nullopt.
  void Store(const std::optional<int>& stored) {
    if (stored) {
      Prefs().SetInt("flag", *stored);
    } else {
      Prefs().DeleteKey("flag");
    }
  }
  template <class D>
  D& Make() {
    return CreateNode("Dependency").AddComponent<D>();
  }

  Constructor* built = nullptr;
  Constructor* unbuilt = nullptr;
};

struct RecordCase {
  const char* name;
  std::optional<int> stored;  // nullopt: the key is absent
  int value;
  bool atLeastPasses;  // the prefs and combined dependencies
  bool iconShows;      // the icon dependency: the stored value is not exactly `value`
};

// The rows with value 0 tell an absent key from a stored 0: a read that defaults to 0 could not,
// yet just the stored one passes. In the last row 3 is at least 2 but not exactly 2, so both
// columns are true and the icon is not the inverse.
const std::vector<RecordCase> kRecordCases = {
    {"absent key, value 0", std::nullopt, 0, false, true},
    {"absent key, value 1", std::nullopt, 1, false, true},
    {"stored 0, value 0", 0, 0, true, false},
    {"stored below", 1, 2, false, true},
    {"stored equal", 2, 2, true, false},
    {"stored above", 3, 2, true, true},
};

TEST_F(DependencyTest, PrefsRecordsNeedThePresentKeyAtLeastAtTheValueAndTheIconNeedsItExactly) {
  auto& prefs = Make<isles::ConstructorPrefsDependency>();
  auto& combined = Make<isles::ConstructorCombinedDependency>();
  auto& icon = Make<isles::IconDependency>();
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    Store(c.stored);
    prefs.definitons = {{"flag", c.value}};
    combined.definitons = {{"flag", c.value}};
    icon.definitons = {{"flag", c.value}};
    EXPECT_EQ(prefs.Check(), c.atLeastPasses);
    EXPECT_EQ(combined.Check(), c.atLeastPasses);
    EXPECT_EQ(icon.Check(), c.iconShows);
  }
}

TEST_F(DependencyTest, EveryRecordMustPassNotJustOne) {
  auto& prefs = Make<isles::ConstructorPrefsDependency>();
  Prefs().SetInt("a", 1);
  // Record b asks for 0 but has no key yet, so it fails the whole list although a passes; storing
  // that 0 completes it.
  prefs.definitons = {{"a", 1}, {"b", 0}};
  EXPECT_FALSE(prefs.Check());
  Prefs().SetInt("b", 0);
  EXPECT_TRUE(prefs.Check());
}

TEST_F(DependencyTest, SiteListsPassWhenEveryListedSiteIsBuiltAndTheIconShowsUntilThen) {
  auto& sites = Make<isles::ConstructorDependency>();
  auto& combined = Make<isles::ConstructorCombinedDependency>();
  auto& icon = Make<isles::IconDependency>();
  struct Case {
    const char* name;
    std::vector<Constructor*> listed;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"empty list", {}, true},
      {"one built", {built}, true},
      {"one unbuilt", {unbuilt}, false},
      {"built and unbuilt", {built, unbuilt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sites.constructors.assign(c.listed.begin(), c.listed.end());
    combined.constructors.assign(c.listed.begin(), c.listed.end());
    icon.constructors.assign(c.listed.begin(), c.listed.end());
    EXPECT_EQ(sites.Check(), c.passes);
    EXPECT_EQ(combined.Check(), c.passes);
    EXPECT_EQ(icon.Check(), !c.passes) << "the icon is the inverse";
  }
}

TEST_F(DependencyTest, TheCombinedDependencyNeedsBothItsRecordsAndItsSites) {
  auto& combined = Make<isles::ConstructorCombinedDependency>();
  combined.definitons = {{"flag", 1}};
  combined.constructors = {built};
  EXPECT_FALSE(combined.Check()) << "sites built, record missing";
  Prefs().SetInt("flag", 1);
  EXPECT_TRUE(combined.Check());
  combined.constructors.emplace_back(unbuilt);
  EXPECT_FALSE(combined.Check()) << "record passes, a site unbuilt";
}

TEST_F(DependencyTest, AnIconWithNothingListedHidesItsSite) {
  auto& icon = Make<isles::IconDependency>();
  // Both lists are empty, so there is nothing to wait for and the icon's answer is false.
  EXPECT_FALSE(icon.Check());
}

TEST_F(DependencyTest, TheIconTextShowsTheIslandAgainstTheNeededAmountFromOneSecondOnEveryThreeSeconds) {
  auto& icon = Make<isles::IconDependency>();
  auto& label = CreateNode("Info").AddComponent<engine::TextLabel>();
  icon.infoText = &label;
  icon.neededAmount = 5;
  isles::CurrentGame::SetIsland(2);

  // The steps add up: 0.9 s is before the first update at 1 s, 1.1 s is after it. The island then
  // changes to 3, but at 3.6 s the label still reads 2/5, because the next update is due at 4 s;
  // 4.2 s is past it.
  StepSeconds(0.9);
  EXPECT_EQ(label.text, "");
  StepSeconds(0.2);
  EXPECT_EQ(label.text, "2/5");
  isles::CurrentGame::SetIsland(3);
  StepSeconds(2.5);
  EXPECT_EQ(label.text, "2/5");
  StepSeconds(0.6);
  EXPECT_EQ(label.text, "3/5");
}

}  // namespace
