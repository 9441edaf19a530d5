// The local remote configuration: every read answers its default until values arrive, and only a value of the
// asked type (or an int for a float) replaces it.
#include <functional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::LocalRemoteConfig;
using isles::PublisherServices;
using isles::RemoteConfig;

using Answer = std::variant<bool, int, float, std::string>;

// One row of the type table: a label for failure messages, the read to perform, and the answer it
// must give.
struct Read {
  const char* name;
  std::function<Answer(const RemoteConfig&)> read;
  Answer expected;
};

class LocalRemoteConfigTest : public testkit::WorldFixture {
 protected:
  // Gives access to SetValues and HasConfiguration, while the reads themselves go through
  // RemoteConfig as in the game.
  static LocalRemoteConfig& Local() { return PublisherServices::Local()->Remote(); }
};

TEST_F(LocalRemoteConfigTest, WithoutAConfigurationEveryReadAnswersItsDefault) {
  const RemoteConfig& remote = RemoteConfig::GetInstance();

  EXPECT_FALSE(Local().HasConfiguration());
  EXPECT_EQ(remote.Get("interstitial-blacklist", "fallback"), "fallback");
  EXPECT_EQ(remote.GetInt("int-start-level", 3), 3);
  EXPECT_EQ(remote.GetFloat("interstitial-interval", 120.0f), 120.0f);
  // Both defaults are tried, so an implementation that returned a fixed bool would fail one of the
  // two.
  EXPECT_TRUE(remote.GetBool("anything", true));
  EXPECT_FALSE(remote.GetBool("anything", false));
}

TEST_F(LocalRemoteConfigTest, ReadsAnswerTheValueOnlyWhenItHasTheAskedType) {
  // One value of each type, stored under a key named after it, so that each can be read as its own
  // type and as others.
  Local().SetValues({{"int", 3}, {"float", 2.5f}, {"bool", true}, {"text", std::string("a,b")}});

  // The defaults differ from what a conversion would give, which makes a wrong conversion visible.
  // Reading 2.5 as an int must give the default -1, not 2, and reading 3 as a bool must give
  // false, not true. The one conversion allowed is int to float, where 3 reads as 3.0.
  const Read reads[] = {
      {"int as int", [](const RemoteConfig& r) { return Answer(r.GetInt("int", -1)); }, 3},
      {"int as float", [](const RemoteConfig& r) { return Answer(r.GetFloat("int", -1.0f)); }, 3.0f},
      {"int as bool", [](const RemoteConfig& r) { return Answer(r.GetBool("int", false)); }, false},
      {"int as text", [](const RemoteConfig& r) { return Answer(r.Get("int", "d")); }, std::string("d")},
      {"float as float", [](const RemoteConfig& r) { return Answer(r.GetFloat("float", -1.0f)); }, 2.5f},
      {"float as int", [](const RemoteConfig& r) { return Answer(r.GetInt("float", -1)); }, -1},
      {"bool as bool", [](const RemoteConfig& r) { return Answer(r.GetBool("bool", false)); }, true},
      {"bool as int", [](const RemoteConfig& r) { return Answer(r.GetInt("bool", -1)); }, -1},
      {"bool as float", [](const RemoteConfig& r) { return Answer(r.GetFloat("bool", -1.0f)); }, -1.0f},
      {"text as text", [](const RemoteConfig& r) { return Answer(r.Get("text", "d")); }, std::string("a,b")},
      {"text as int", [](const RemoteConfig& r) { return Answer(r.GetInt("text", -1)); }, -1},
      {"missing as int", [](const RemoteConfig& r) { return Answer(r.GetInt("missing", -1)); }, -1},
      {"missing as text", [](const RemoteConfig& r) { return Answer(r.Get("missing", "d")); }, std::string("d")},
      {"keys are case-sensitive", [](const RemoteConfig& r) { return Answer(r.GetInt("INT", -1)); }, -1},
  };
  // Comparing variants checks the held type as well as the value, so an int 3 does not equal a
  // float 3.0.
  for (const Read& read : reads) EXPECT_EQ(read.read(RemoteConfig::GetInstance()), read.expected) << read.name;
}

TEST_F(LocalRemoteConfigTest, NewValuesReplaceTheWholeConfiguration) {
  Local().SetValues({{"first", 1}, {"shared", 1}});
  Local().SetValues({{"shared", 2}});

  // "first" was only in the earlier set, so it falls back to the default. Merging the two sets
  // would give 1 here.
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("first", -1), -1);
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("shared", -1), 2);
}

TEST_F(LocalRemoteConfigTest, AnEmptyDeliveryStillCountsAsAConfiguration) {
  Local().SetValues({});

  // Having a configuration depends on a delivery having happened, not on how many values it held.
  // The read below still answers its default, as its key is absent.
  EXPECT_TRUE(Local().HasConfiguration());
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("int-start-level", 3), 3);
}

}  // namespace
