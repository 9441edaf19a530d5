// The ads stand-in: it initialises like a real SDK, a frame later, and never has anything to show.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::AdsSdk;
using isles::LocalAdsSdk;
using isles::PublisherServices;
using isles::RewardedAdResult;

// Tests drive the SDK through AdsSdk::Instance(), the interface the game uses, and read the
// outcome back through Ads().
class LocalAdsSdkTest : public testkit::WorldFixture {
 protected:
  static LocalAdsSdk& Ads() { return PublisherServices::Local()->Ads(); }

  // The handler captures the fixture and counts each raise, so a repeated event shows up as 2.
  // Call it before init, or a raise could go by uncounted.
  void CountInitialized() {
    AdsSdk::Instance().OnPellanAdsSdkInitializedEvent.Subscribe([this] { ++initialized_; });
  }

  int initialized_ = 0;
};

TEST_F(LocalAdsSdkTest, InitReportsInitialisationOnceAtTheEndOfTheFrame) {
  CountInitialized();

  AdsSdk::Instance().init("", false);
  // No frame has been stepped yet, so the event must still be pending here.
  EXPECT_EQ(initialized_, 0) << "the game must see the initialising state";
  EXPECT_FALSE(Ads().IsInitialized());

  StepFrame();
  EXPECT_EQ(initialized_, 1);
  EXPECT_TRUE(Ads().IsInitialized());

  // Further frames must not raise the event again.
  StepFrames(3);
  EXPECT_EQ(initialized_, 1);
}

TEST_F(LocalAdsSdkTest, ASecondInitIsIgnoredWithAWarning) {
  CountInitialized();
  AdsSdk::Instance().init("", false);
  StepFrame();

  AdsSdk::Instance().init("", false);
  StepFrame();

  EXPECT_EQ(initialized_, 1);
  EXPECT_EQ(Log().Count("init called again"), 1);
}

TEST_F(LocalAdsSdkTest, RewardedVideosAreNeverAvailable) {
  EXPECT_FALSE(AdsSdk::Instance().isRewardedVideoAvailable());
  AdsSdk::Instance().init("", false);
  StepFrames(5);
  // Availability is checked both before init and well after it, so finishing initialisation must
  // not change the answer.
  EXPECT_FALSE(AdsSdk::Instance().isRewardedVideoAvailable());
}

TEST_F(LocalAdsSdkTest, AskingForARewardedVideoShowsNothingAndReportsFailedOnce) {
  AdsSdk& ads = AdsSdk::Instance();
  std::vector<RewardedAdResult> results;
  int shown = 0;
  ads.rewardedAdResultCallback = [&](RewardedAdResult r) { results.push_back(r); };
  ads.OnPellanAdsRewardedVideoShownEvent.Subscribe([&] { ++shown; });
  ads.init("", false);
  StepFrame();

  ads.showRewardedVideo();
  StepFrames(3);

  // Comparing the whole vector checks value and count together: a second Failed would give two
  // elements and fail.
  EXPECT_EQ(results, std::vector<RewardedAdResult>{RewardedAdResult::Failed});
  EXPECT_EQ(shown, 0);
}

TEST_F(LocalAdsSdkTest, BannerRequestsAreRememberedButNoBannerEverLoads) {
  AdsSdk& ads = AdsSdk::Instance();
  int bannerLoaded = 0;
  ads.OnBannerLoadedEvent.Subscribe([&] { ++bannerLoaded; });
  // The banner is requested from inside the initialised handler, so the SDK must already count as
  // initialised when it raises the event. Otherwise the request would be logged as too early and
  // the warning count below would not be 0.
  ads.OnPellanAdsSdkInitializedEvent.Subscribe([&] { ads.loadBanner(true); });
  ads.bannerBackgroundColor = "#FFFFFF";
  ads.init("", false);
  StepFrame();

  EXPECT_EQ(Ads().BannerLoadRequests(), 1);
  EXPECT_TRUE(Ads().IsBannerRequestedVisible());
  ads.hideBanner();
  EXPECT_FALSE(Ads().IsBannerRequestedVisible());
  ads.destroyBanner();
  EXPECT_TRUE(Ads().IsBannerDestroyed());
  StepFrames(3);
  EXPECT_EQ(bannerLoaded, 0);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 0) << "loading the banner from the initialised handler is fine";
}

TEST_F(LocalAdsSdkTest, BannerCallsBeforeInitialisationAreReported) {
  AdsSdk::Instance().init("", false);

  // No frame is stepped after init, so this request arrives while initialisation is still pending.
  AdsSdk::Instance().loadBanner(true);

  EXPECT_EQ(Log().Count("loadBanner called before the ads SDK reported initialisation"), 1);
}

TEST_F(LocalAdsSdkTest, TheAppKeyIsTakenButNeverWrittenToTheLog) {
  const std::string key = "4f1a9c0de";

  AdsSdk::Instance().init(key, false);
  StepFrame();

  EXPECT_TRUE(Ads().WasInitializedWithAppKey());
  EXPECT_TRUE(Log().Has("app key set"));
  // The log may say that a key was given, but must not contain its text.
  EXPECT_FALSE(Log().Has(key));
}

TEST_F(LocalAdsSdkTest, ANewWorldStartsWithAnUninitialisedSdk) {
  AdsSdk::Instance().init("", false);
  StepFrame();

  RestartWorld();

  EXPECT_EQ(Ads().InitCalls(), 0);
  EXPECT_FALSE(Ads().IsInitialized());
}

// A plain TEST leaves out the world fixture. With no current world there is no frame end to wait
// for, so the event has to arrive inside init itself, before the call returns.
TEST(LocalAdsSdkWithoutAWorld, InitReportsInitialisationAtOnce) {
  ASSERT_EQ(engine::World::Current(), nullptr);
  LocalAdsSdk ads;
  int initialized = 0;
  ads.OnPellanAdsSdkInitializedEvent.Subscribe([&] { ++initialized; });

  ads.init("", false);

  EXPECT_EQ(initialized, 1);
}

}  // namespace
