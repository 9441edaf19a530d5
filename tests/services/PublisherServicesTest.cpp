// The facade: game calls reach whichever backend is installed, settings come from configuration, and every
// world starts with a clean local backend.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::AdsSdk;
using isles::AnalyticsParameters;
using isles::AnalyticsSdk;
using isles::PublisherServices;
using isles::PublisherSettings;
using isles::RemoteConfig;

// Stands in for a real SDK's backend: remembers what the game sent, answers reads with fixed values.
class RecordingBackend final : public isles::PublisherBackend {
 public:
  // Both kinds of call go into one list as text, such as "level 4", so a single comparison checks
  // their content and their order relative to each other. Parameters are dropped.
  struct FakeAnalytics final : isles::AnalyticsService {
    void LevelStarted(int level, const AnalyticsParameters&) override {
      sent.push_back("level " + std::to_string(level));
    }
    void Event(std::string_view type, int level, const AnalyticsParameters&) override {
      sent.push_back(std::string(type) + " " + std::to_string(level));
    }
    std::vector<std::string> sent;
  };
  // Ignores the key and the default. The fixed answers differ from the defaults the test passes
  // (42 against 3), so a read that never reached this backend would be noticed.
  struct FakeRemote final : RemoteConfig {
    std::string Get(std::string_view, std::string_view) const override { return "remote"; }
    int GetInt(std::string_view, int) const override { return 42; }
    float GetFloat(std::string_view, float) const override { return 4.2f; }
    bool GetBool(std::string_view, bool) const override { return true; }
  };
  // Only init() is counted. A rewarded video is always available here, the opposite of the local
  // SDK, so the answer shows which backend was asked.
  struct FakeAds final : AdsSdk {
    void init(std::string_view, bool) override { ++initCalls; }
    void loadBanner(bool) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void destroyBanner() override {}
    bool isRewardedVideoAvailable() const override { return true; }
    void showRewardedVideo() override {}
    int initCalls = 0;
  };

  // These overrides return the fake types instead of the base interfaces, which C++ allows for
  // derived classes. Callers holding a RecordingBackend can read what it recorded without a cast.
  FakeAnalytics& Analytics() override { return analytics; }
  FakeRemote& Remote() override { return remote; }
  FakeAds& Ads() override { return ads; }

  FakeAnalytics analytics;
  FakeRemote remote;
  FakeAds ads;
};

class PublisherServicesTest : public testkit::WorldFixture {};

TEST_F(PublisherServicesTest, AnInstalledBackendReceivesEveryCallOfTheGame) {
  auto owned = std::make_unique<RecordingBackend>();
  // The reference is taken before ownership moves to PublisherServices. Moving the unique_ptr
  // leaves the object where it is, so the reference stays good for as long as the backend lives.
  RecordingBackend& backend = *owned;
  PublisherServices::Install(std::move(owned));

  AnalyticsSdk::Event("island_unlocked_no_", 4);
  AnalyticsSdk::LevelStarted(4);
  AdsSdk::Instance().init("", false);

  EXPECT_EQ(backend.analytics.sent, (std::vector<std::string>{"island_unlocked_no_ 4", "level 4"}));
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("int-start-level", 3), 42);
  EXPECT_TRUE(AdsSdk::Instance().isRewardedVideoAvailable());
  EXPECT_EQ(backend.ads.initCalls, 1);
  // Local() answers only for the local backend, so with another one installed it is null.
  EXPECT_EQ(PublisherServices::Local(), nullptr);
}

TEST_F(PublisherServicesTest, ANewWorldStartsWithAFreshLocalBackend) {
  PublisherServices::Install(std::make_unique<RecordingBackend>());

  RestartWorld();

  // This check must come before any call to Local(). After a restart no backend exists yet, and
  // Local() brings one into being, so the other order would fail.
  EXPECT_EQ(PublisherServices::Existing(), nullptr);
  ASSERT_NE(PublisherServices::Local(), nullptr);
  EXPECT_TRUE(PublisherServices::Local()->Analytics().Events().empty());
  EXPECT_FALSE(PublisherServices::Local()->Remote().HasConfiguration());
  EXPECT_EQ(PublisherServices::Local()->Ads().InitCalls(), 0);
}

TEST_F(PublisherServicesTest, TheAdsAppKeyIsASettingThatIsEmptyUnlessConfigured) {
  // The environment of the machine running the tests may already define the variable, so it is
  // cleared before the empty case is checked.
  unsetenv("ISLES_ADS_APP_KEY");
  EXPECT_TRUE(PublisherServices::Settings().adsAppKey.empty());
  EXPECT_TRUE(PublisherSettings::FromEnvironment().adsAppKey.empty());

  setenv("ISLES_ADS_APP_KEY", "4f1a9c0de", 1);
  PublisherServices::Configure(PublisherSettings::FromEnvironment());
  // Clearing the variable before the check shows that the settings keep their own copy of the
  // value. It also keeps the value from reaching later tests in the same process.
  unsetenv("ISLES_ADS_APP_KEY");

  EXPECT_EQ(PublisherServices::Settings().adsAppKey, "4f1a9c0de");
  RestartWorld();
  EXPECT_TRUE(PublisherServices::Settings().adsAppKey.empty());
}

TEST_F(PublisherServicesTest, TheAnalyticsLogSitsBesideTheSaveFile) {
  EXPECT_EQ(isles::AnalyticsLogPathBeside("/home/ana/.local/share/isles/save.db"),
            std::filesystem::path("/home/ana/.local/share/isles/analytics.jsonl"));
  // A bare file name has no folder part, so the result is a bare file name too.
  EXPECT_EQ(isles::AnalyticsLogPathBeside("save.db"), std::filesystem::path("analytics.jsonl"));
}

}  // namespace
