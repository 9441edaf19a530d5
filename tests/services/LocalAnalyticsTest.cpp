// Analytics events as the game sends them: kept in order in memory and appended to the JSON-lines log.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/LocalPublisherBackend.h"
#include "tests/kit/ScratchFolder.h"
#include "tests/kit/WorldFixture.h"

namespace isles {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// AnalyticsEvent. It makes a failed comparison of event lists readable, though it prints only the
// number of parameters, not their values.
void PrintTo(const AnalyticsEvent& e, std::ostream* out) {
  *out << (e.kind == AnalyticsEventKind::LevelStarted ? "level started " : "event ") << '"' << e.name << "\" level "
       << e.level << " with " << e.parameters.size() << " parameters";
}
}  // namespace isles

namespace {

using isles::AnalyticsEvent;
using isles::AnalyticsEventKind;
using isles::AnalyticsSdk;
using isles::PublisherServices;
using isles::PublisherSettings;
using testkit::ReadFile;

class LocalAnalyticsTest : public testkit::WorldFixture {
 protected:
  static const std::vector<AnalyticsEvent>& Events() { return PublisherServices::Local()->Analytics().Events(); }

  // Configures from freshly constructed settings, so fields other than the log path keep their
  // defaults.
  void UseLog(const std::filesystem::path& path) {
    PublisherSettings settings;
    settings.analyticsLogPath = path;
    PublisherServices::Configure(settings);
  }

  // Parses the log one line at a time with exceptions turned off. A bad line becomes a discarded
  // value and a recorded failure, yet stays in the result, so index i still means line i of the
  // file.
  static std::vector<nlohmann::json> LogLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(path));
    for (std::string line; std::getline(text, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
      EXPECT_FALSE(lines.back().is_discarded()) << "not JSON: " << line;
    }
    return lines;
  }

  testkit::ScratchFolder folder_;
};

TEST_F(LocalAnalyticsTest, EventsAreKeptInTheOrderSentWithTheirLevelsAndParameters) {
  AnalyticsSdk::Event("island_unlocked_total_", 2);
  AnalyticsSdk::Event("island_unlocked_no_", 1);
  AnalyticsSdk::LevelStarted(1);
  AnalyticsSdk::Event(
      "chest_opened", 3,
      {{"source", std::string("beach")}, {"amount", std::int64_t{250}}, {"ratio", 0.5}, {"first", true}});

  // LevelStarted takes no name, so its expected entry carries the fixed name "level_started". The
  // comparison covers order, kind, level and parameters, and an extra event would fail it too.
  const std::vector<AnalyticsEvent> expected = {
      {AnalyticsEventKind::Event, "island_unlocked_total_", 2, {}},
      {AnalyticsEventKind::Event, "island_unlocked_no_", 1, {}},
      {AnalyticsEventKind::LevelStarted, "level_started", 1, {}},
      {AnalyticsEventKind::Event,
       "chest_opened",
       3,
       {{"source", std::string("beach")}, {"amount", std::int64_t{250}}, {"ratio", 0.5}, {"first", true}}},
  };
  EXPECT_EQ(Events(), expected);
}

TEST_F(LocalAnalyticsTest, EachEventIsAppendedAsOneValidJsonObjectPerLine) {
  const auto log = folder_ / "analytics.jsonl";
  UseLog(log);
  // Each name holds something that could break a line-based JSON log: quotes, a backslash, a line
  // break and tab, non-ASCII text, or text that looks like JSON itself. An unescaped line break
  // would split one event over two lines.
  const std::vector<std::string> names = {
      "upgrade_purchased_Speed", "upgrade_purchased_\"Big\" Bag",    "back\\slash",
      "two\nlines\ttab",         "upgrade_purchased_Säge 島 🏝", "{\"not\": \"an object\"}",
  };
  // The index doubles as the level, which ties each line to the name it was sent with.
  for (std::size_t i = 0; i < names.size(); ++i) AnalyticsSdk::Event(names[i], static_cast<int>(i));
  AnalyticsSdk::LevelStarted(7, {{"from", std::string("\"quoted\"")}, {"count", std::int64_t{-3}}});

  const std::vector<nlohmann::json> lines = LogLines(log);
  // This is an assertion because the loop below indexes into lines. Six names and one level start
  // make seven.
  ASSERT_EQ(lines.size(), names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(lines[i]["kind"], "event");
    EXPECT_EQ(lines[i]["name"], names[i]);
    EXPECT_EQ(lines[i]["level"], static_cast<int>(i));
    // An event without parameters still writes an empty object, not null, so readers of the log
    // can rely on the type.
    EXPECT_EQ(lines[i]["parameters"], nlohmann::json::object());
  }
  EXPECT_EQ(lines.back()["kind"], "level_started");
  EXPECT_EQ(lines.back()["level"], 7);
  EXPECT_EQ(lines.back()["parameters"], (nlohmann::json{{"from", "\"quoted\""}, {"count", -3}}));
}

TEST_F(LocalAnalyticsTest, ANameThatIsNotUtf8StillWritesAValidLineAndStaysRawInMemory) {
  const auto log = folder_ / "analytics.jsonl";
  UseLog(log);
  // The bytes 0xFF and 0xFE cannot occur in valid UTF-8.
  const std::string broken = "upgrade_purchased_\xff\xfe";

  AnalyticsSdk::Event(broken, 1);

  const std::vector<nlohmann::json> lines = LogLines(log);
  ASSERT_EQ(lines.size(), 1u);
  // Each bad byte is replaced on its own by U+FFFD, which is EF BF BD in UTF-8, so two bad bytes
  // give two replacement characters. The event in memory keeps the original bytes.
  EXPECT_EQ(lines[0]["name"], "upgrade_purchased_\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Events().front().name, broken);
}

TEST_F(LocalAnalyticsTest, AnExistingLogIsAppendedToNotReplaced) {
  const auto log = folder_ / "analytics.jsonl";
  // The earlier line ends with a line break, so the appended event starts on a line of its own.
  testkit::WriteFile(log, "{\"kind\":\"event\",\"name\":\"earlier_session\",\"level\":1,\"parameters\":{}}\n");
  UseLog(log);

  AnalyticsSdk::Event("this_session", 2);

  const std::vector<nlohmann::json> lines = LogLines(log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "earlier_session");
  EXPECT_EQ(lines[1]["name"], "this_session");
}

TEST_F(LocalAnalyticsTest, ALogThatCannotBeOpenedIsReportedOnceAndEventsStayInMemory) {
  // The parent folder does not exist, so the log file cannot be created. Three events follow, but
  // the failure may be logged just once.
  UseLog(folder_ / "no-such-folder" / "analytics.jsonl");

  for (int i = 0; i < 3; ++i) AnalyticsSdk::Event("island_unlocked_no_", i);

  EXPECT_EQ(Log().Count("cannot open the event log"), 1);
  EXPECT_EQ(Events().size(), 3u);
}

TEST_F(LocalAnalyticsTest, EventsGoToTheLogFromTheMomentItIsConfigured) {
  // Sent before a log path is set, so this event is kept in memory but must not be written out
  // later: one line in the file, two events in the list.
  AnalyticsSdk::Event("before", 1);
  const auto log = folder_ / "analytics.jsonl";
  UseLog(log);
  AnalyticsSdk::Event("after", 2);

  const std::vector<nlohmann::json> lines = LogLines(log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "after");
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(LocalAnalyticsTest, ANewWorldStartsWithAnEmptyEventListAndNoLog) {
  const auto log = folder_ / "analytics.jsonl";
  UseLog(log);
  AnalyticsSdk::Event("island_unlocked_no_", 1);

  RestartWorld();

  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(PublisherServices::Settings().analyticsLogPath.empty());
  AnalyticsSdk::Event("island_unlocked_no_", 2);
  // The single line is the one written before the restart. The second event must not reach the old
  // file.
  EXPECT_EQ(LogLines(log).size(), 1u) << "the new world writes nowhere until it is configured";
}

}  // namespace
