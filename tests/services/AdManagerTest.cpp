// The ad manager: rewarded outcomes reach the one pending callback, the stored switches, the pacing values of
// the remote configuration and the banner strip's height.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "services/LocalAnalytics.h"
#include "services/LocalPublisherBackend.h"
#include "services/LocalRemoteConfig.h"
#include "services/MyAdManager.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::AdsSdk;
using isles::MyAdManager;
using isles::PublisherServices;
using isles::RewardedAdResult;

// An ads SDK with a video ready whenever the test says so; it initialises at once.
class ScriptedAds final : public AdsSdk {
 public:
  // Raises the event inside the call, so Initialize has finished its follow-up work by the time it
  // returns and tests need no frame step.
  void init(std::string_view, bool) override {
    ++initCalls;
    OnPellanAdsSdkInitializedEvent.Raise();
  }
  // Counts the request but reports nothing; a test raises OnBannerLoadedEvent itself when the
  // banner should count as loaded.
  void loadBanner(bool) override { ++bannerLoads; }
  void showBanner() override { ++bannerShows; }
  void hideBanner() override { ++bannerHides; }
  void destroyBanner() override { ++bannerDestroys; }
  bool isRewardedVideoAvailable() const override { return videoReady; }
  // No video plays and no result follows by itself. Tests finish the video by calling
  // rewardedAdResultCallback.
  void showRewardedVideo() override { ++videosShown; }

  bool videoReady = true;
  int initCalls = 0, bannerLoads = 0, bannerShows = 0, bannerHides = 0, bannerDestroys = 0, videosShown = 0;
};

// Returns its own members through the more specific types, so a test can read the counters and
// events of the same objects the manager is using.
class ScriptedBackend final : public isles::PublisherBackend {
 public:
  isles::LocalAnalytics& Analytics() override { return analytics; }
  isles::LocalRemoteConfig& Remote() override { return remote; }
  ScriptedAds& Ads() override { return ads; }

  isles::LocalAnalytics analytics;
  isles::LocalRemoteConfig remote;
  ScriptedAds ads;
};

class AdManagerTest : public testkit::WorldFixture {
 protected:
  // The manager's one resource, the banner canvas, is looked up under a scratch root that holds nothing, so
  // only a test that provides one has it (the game's own content has one). The classes it is made of are
  // registered in every test: once any test registers them they stay, so no test may count on their absence.
  AdManagerTest() : previousRoot_(engine::Resources::Root()) {
    engine::TypeRegistry::Global().Use(&engine::RegisterUiTypes);
    // A random suffix keeps test processes that run at the same time out of each other's folders.
    std::random_device seed;
    scratchRoot_ = std::filesystem::temp_directory_path() / ("isles-ads-test-" + std::to_string(seed()));
    std::filesystem::create_directories(scratchRoot_);
    // The root is shared by the whole process, which is why the old one is remembered and put back
    // in the destructor.
    engine::Resources::SetRoot(scratchRoot_.string());
  }
  // Runs before the base fixture's destructor. The root is restored first, so that it does not
  // point at a folder being deleted.
  ~AdManagerTest() override {
    engine::Resources::SetRoot(previousRoot_);
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(scratchRoot_, ec);
  }

  // Swaps the local stand-in for a scripted SDK that has videos to show.
  ScriptedBackend& UseScriptedAds() {
    auto backend = std::make_unique<ScriptedBackend>();
    // Taken before the pointer is moved away. Ownership passes to PublisherServices, so the
    // reference holds for as long as this backend stays installed. Tests call this first, before
    // the manager subscribes to an SDK.
    ScriptedBackend& ref = *backend;
    PublisherServices::Install(std::move(backend));
    return ref;
  }

  // Records what reached a rewarded callback.
  MyAdManager::RewardedCallback Record() {
    // Appends instead of overwriting, so a test sees how often the callback ran as well as what it
    // was given. It captures the fixture and must not outlive it.
    return [this](bool rewarded) { outcomes.push_back(rewarded); };
  }

  std::vector<bool> outcomes;

 private:
  std::string previousRoot_;
  std::filesystem::path scratchRoot_;
};

// --- rewarded videos ----------------------------------------------------------------------------------------

TEST_F(AdManagerTest, TheNoRewardedSwitchGrantsTheRewardAtOnceWithoutAVideo) {
  ScriptedBackend& backend = UseScriptedAds();
  Prefs().SetInt("moxa-no-rewarded", 1);

  // Initialize was not called and a video is available, yet the switch decides first and the
  // reward arrives within this call.
  MyAdManager::showRewarded("segway", Record());

  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(backend.ads.videosShown, 0);
}

TEST_F(AdManagerTest, ARewardedVideoAskedForBeforeTheSdkReportsInitialisationFails) {
  MyAdManager::Initialize();  // the local stand-in reports at the end of the frame
  MyAdManager::showRewarded("segway", Record());
  // The request fails at once; it is not kept until the SDK is ready.
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(MyAdManager::isRewardedReady());
}

TEST_F(AdManagerTest, TheLocalStandInNeverHasARewardedVideo) {
  MyAdManager::Initialize();
  // The local SDK reports at the end of a frame, so this step is what makes IsInitialized true.
  StepFrame();
  ASSERT_TRUE(MyAdManager::IsInitialized());

  MyAdManager::showRewarded("segway", Record());

  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(MyAdManager::isRewardedReady());
  // A request that shows no video leaves the placement at its default and does not record
  // "segway".
  EXPECT_EQ(MyAdManager::LastRewardedPlacement(), "default");
}

TEST_F(AdManagerTest, InitialisationLoadsTheBannerAndLogsThePacing) {
  ScriptedBackend& backend = UseScriptedAds();
  int initialized = 0;
  // Subscribed before Initialize, because the scripted SDK reports during that call and a later
  // subscriber would miss it.
  MyAdManager::Initialized.Subscribe([&] { ++initialized; });

  MyAdManager::Initialize();
  // The repeated call must change nothing, which the counts of exactly 1 below confirm.
  MyAdManager::Initialize();

  EXPECT_EQ(backend.ads.initCalls, 1);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(backend.ads.bannerLoads, 1);
  EXPECT_EQ(backend.ads.bannerBackgroundColor, "#FFFFFF");
  // With no blacklist configured the count is 1 and not 0, because splitting an empty text still
  // yields one empty piece. The 120 is the default interval.
  EXPECT_EQ(Log().Count("[MOXA][ADS] Ads initialized, Interstitial interval: 120, Blacklisted placements: 1"), 1);
  EXPECT_EQ(MyAdManager::dpi, engine::Screen::Dpi());
}

TEST_F(AdManagerTest, ASecondInitializeWhileTheSdkIsInitialisingSubscribesNothingTwice) {
  MyAdManager::Initialize();
  // Comes before the end-of-frame report, so the first call is still waiting when this one
  // arrives.
  MyAdManager::Initialize();
  StepFrame();

  // One event must add 1 to the stored total. Handlers subscribed twice would make it 2.
  AdsSdk::Instance().OnPellanAdsRewardedVideoShownEvent.Raise();

  EXPECT_EQ(engine::Prefs::GetInt("rewarded_watched_lifetime"), 1);
  EXPECT_EQ(PublisherServices::Local()->Ads().BannerLoadRequests(), 1);
}

TEST_F(AdManagerTest, NoBannerIsLoadedOnceAdsWereBought) {
  ScriptedBackend& backend = UseScriptedAds();
  // Stored before Initialize, which looks at the switch when it decides whether to load a banner.
  Prefs().SetInt("moxa-no-ads-purchased", 1);
  MyAdManager::Initialize();
  EXPECT_EQ(backend.ads.bannerLoads, 0);
}

struct OutcomeCase {
  const char* name;
  // Kept as an int so that the table can hold 7, a value that matches none of the three named
  // results.
  int result;
  bool rewarded;
  bool closedRaised;
};

// Runs each result through one world and reports it twice. The pending callback must fire on the
// first report alone, while the manager's events are raised on both.
TEST_F(AdManagerTest, EachRewardedOutcomeReachesThePendingCallbackOnceAndEndsAvailability) {
  const OutcomeCase cases[] = {
      {"Finished", static_cast<int>(RewardedAdResult::Finished), true, true},
      {"Failed", static_cast<int>(RewardedAdResult::Failed), false, true},
      {"Skipped", static_cast<int>(RewardedAdResult::Skipped), false, true},
      {"unknown", 7, false, false},
  };
  ScriptedBackend& backend = UseScriptedAds();
  MyAdManager::Initialize();
  std::vector<bool> closed;
  std::vector<bool> availability;
  int rewardedRaised = 0;
  MyAdManager::RewardedVideoClosed.Subscribe([&](bool v) { closed.push_back(v); });
  MyAdManager::RewardedVideoAvailabilityChanged.Subscribe([&](bool v) { availability.push_back(v); });
  MyAdManager::RewardedVideoRewarded.Subscribe([&] { ++rewardedRaised; });

  for (const OutcomeCase& c : cases) {
    // The cases share one world and its subscriptions, so the recorders are emptied for each of
    // them.
    SCOPED_TRACE(c.name);
    outcomes.clear();
    closed.clear();
    availability.clear();
    rewardedRaised = 0;
    const int shownBefore = backend.ads.videosShown;

    MyAdManager::showRewarded(std::string("placement-") + c.name, Record());
    EXPECT_EQ(backend.ads.videosShown, shownBefore + 1);
    EXPECT_EQ(MyAdManager::LastRewardedPlacement(), std::string("placement-") + c.name);
    // Calling an empty std::function throws, so the test stops here if the manager has not set
    // one.
    ASSERT_TRUE(backend.ads.rewardedAdResultCallback);
    backend.ads.rewardedAdResultCallback(static_cast<RewardedAdResult>(c.result));
    // A late second report finds no pending callback.
    backend.ads.rewardedAdResultCallback(static_cast<RewardedAdResult>(c.result));

    EXPECT_EQ(outcomes, std::vector<bool>{c.rewarded});
    // Events do not depend on a pending callback, so two reports of a finished video raise this
    // twice although the callback ran once.
    EXPECT_EQ(rewardedRaised, c.rewarded ? 2 : 0);
    if (c.closedRaised)
      EXPECT_EQ(closed, (std::vector<bool>{c.rewarded, c.rewarded}));
    else
      EXPECT_TRUE(closed.empty());
    // Each report ends availability, even the unknown result that raises no closed event.
    EXPECT_EQ(availability, (std::vector<bool>{false, false}));
  }
  // A default time point stands for "never set".
  EXPECT_NE(MyAdManager::LastRewardedTime(), MyAdManager::Clock::time_point{})
      << "a finished video sets the rewarded time";
}

TEST_F(AdManagerTest, AnUnavailableVideoFailsTheCallbackAndShowsNothing) {
  ScriptedBackend& backend = UseScriptedAds();
  // Changed before the request, since the manager asks the SDK for availability when a video is
  // wanted.
  backend.ads.videoReady = false;
  MyAdManager::Initialize();

  MyAdManager::showRewarded("segway", Record());

  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(backend.ads.videosShown, 0);
  // A result that arrives after the request already failed must not reach the old callback and
  // turn the failure into a reward.
  backend.ads.rewardedAdResultCallback(RewardedAdResult::Finished);
  EXPECT_EQ(outcomes, std::vector<bool>{false}) << "the failed callback was cleared";
}

TEST_F(AdManagerTest, ShownAndTappedVideosAndDismissedInterstitialsAreCountedAndReported) {
  ScriptedBackend& backend = UseScriptedAds();
  // The stored island number is what the reported events carry as their level, checked in the loop
  // below.
  Prefs().SetInt("island", 4);
  MyAdManager::Initialize();
  std::vector<bool> interstitialClosed;
  MyAdManager::InterstitialClosed.Subscribe([&](bool v) { interstitialClosed.push_back(v); });

  backend.ads.OnPellanAdsRewardedVideoShownEvent.Raise();
  backend.ads.OnPellanAdsRewardedVideoShownEvent.Raise();
  backend.ads.OnPellanAdsRewardedVideoClickedEvent.Raise();
  backend.ads.OnPellanAdsInterstitialShownEvent.Raise();
  backend.ads.OnPellanAdsInterstitialDismissedEvent.Raise();
  backend.ads.OnImpressionDataReadyEvent.Raise(isles::AdImpressionData{"{}"});

  // Two videos were shown and one was tapped; the tap does not add to the watched total.
  EXPECT_EQ(engine::Prefs::GetInt("rewarded_watched_lifetime"), 2);
  EXPECT_EQ(engine::Prefs::GetInt("interstitial_watched_lifetime"), 1);
  EXPECT_EQ(interstitialClosed, std::vector<bool>{true});
  EXPECT_EQ(Log().Count("[ADRULE] INTERSTITIAL Time SET"), 2);
  EXPECT_EQ(Log().Count("Add impression event"), 1);
  std::vector<std::string> names;
  for (const auto& event : backend.analytics.Events()) {
    names.push_back(event.name);
    EXPECT_EQ(event.level, 4);
  }
  // The names follow the order in which the events were raised. The impression adds a log line but
  // no entry to this list.
  EXPECT_EQ(names, (std::vector<std::string>{"nfa_watched", "nfa_watched", "rw_ad_tapped", "fa_watched"}));
  EXPECT_NE(MyAdManager::LastInterstitialTime(), MyAdManager::Clock::time_point{});
}

TEST_F(AdManagerTest, LoadedAndFailedVideosReportAvailability) {
  ScriptedBackend& backend = UseScriptedAds();
  MyAdManager::Initialize();
  std::vector<bool> availability;
  MyAdManager::RewardedVideoAvailabilityChanged.Subscribe([&](bool v) { availability.push_back(v); });

  // A loaded video reports true and a failed one false, so subscribers can follow availability
  // without asking for it.
  backend.ads.OnPellanAdsRewardedVideoLoadedEvent.Raise("rewarded");
  backend.ads.OnPellanAdsRewardedVideoFailedEvent.Raise("rewarded", "no fill");

  EXPECT_EQ(availability, (std::vector<bool>{true, false}));
}

TEST_F(AdManagerTest, ResettingTheInterstitialTimerDatesTheLastInterstitialBack) {
  // The manager reads the clock somewhere between these two samples, so the stored time must lie
  // between both samples less 500 seconds. That avoids comparing with an exact instant.
  const auto before = MyAdManager::Clock::now();
  MyAdManager::ResetInterstitialTimer(500.0f);
  const auto after = MyAdManager::Clock::now();
  EXPECT_GE(MyAdManager::LastInterstitialTime(), before - std::chrono::seconds(500));
  EXPECT_LE(MyAdManager::LastInterstitialTime(), after - std::chrono::seconds(500));
  EXPECT_GE(MyAdManager::TimeSinceLastInterstitial(), 500.0f);
}

// --- stored switches ----------------------------------------------------------------------------------------

TEST_F(AdManagerTest, TheNoRewardedSwitchFlipsBetweenZeroAndOne) {
  EXPECT_FALSE(MyAdManager::NoRewardedEnabled());
  MyAdManager::ToggleNoRewarded();
  // The default of -1 tells a stored 0 from a missing key, which matters after the second toggle:
  // switching off writes 0 and does not delete the key.
  EXPECT_EQ(engine::Prefs::GetInt("moxa-no-rewarded", -1), 1);
  EXPECT_TRUE(MyAdManager::NoRewardedEnabled());
  MyAdManager::ToggleNoRewarded();
  EXPECT_EQ(engine::Prefs::GetInt("moxa-no-rewarded", -1), 0);
  EXPECT_FALSE(MyAdManager::NoRewardedEnabled());
}

TEST_F(AdManagerTest, BuyingNoAdsStoresTheSwitchDestroysTheBannerAndKeepsItHidden) {
  ScriptedBackend& backend = UseScriptedAds();
  int bought = 0;
  MyAdManager::NoAdsBoughtEvent.Subscribe([&] { ++bought; });

  // A single toggle stores the switch, hides and destroys the banner and raises the event, all
  // without Initialize having been called.
  MyAdManager::ToggleNoAds();

  EXPECT_EQ(engine::Prefs::GetInt("moxa-no-ads-purchased"), 1);
  EXPECT_TRUE(MyAdManager::NoAdsBought());
  EXPECT_EQ(backend.ads.bannerHides, 1);
  EXPECT_EQ(backend.ads.bannerDestroys, 1);
  EXPECT_EQ(bought, 1);

  // Asking for the banner after the purchase must not reach the SDK at all.
  MyAdManager::ToggleBanner(true);
  EXPECT_EQ(backend.ads.bannerShows, 0);
}

TEST_F(AdManagerTest, OnlyAStoredOneCountsAsSwitchedOn) {
  // A 2 is neither off nor the expected 1. The switches compare with 1 and do not accept every
  // non-zero value.
  Prefs().SetInt("moxa-no-ads-purchased", 2);
  Prefs().SetInt("moxa-no-rewarded", 2);
  EXPECT_FALSE(MyAdManager::NoAdsBought());
  EXPECT_FALSE(MyAdManager::NoRewardedEnabled());
}

// --- pacing values ------------------------------------------------------------------------------------------

struct BlacklistCase {
  const char* name;
  // No value leaves the key unset, which is a different case from an empty or one-name text.
  std::optional<std::string> remote;
  // A set, so order does not matter and equal pieces fall together.
  std::set<std::string> expected;
};

TEST_F(AdManagerTest, TheBlacklistSplitsAtEveryCommaAndKeepsEmptyPieces) {
  const BlacklistCase cases[] = {
      {"absent key", std::nullopt, {""}},
      {"two names, two commas", "shop,,upgrade", {"shop", "", "upgrade"}},
      {"one name", "shop", {"shop"}},
      {"trailing comma", "shop,", {"shop", ""}},
  };
  for (const BlacklistCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world: the set is built once per world.
    RestartWorld();
    // Written before the first query, because that query builds the set for the rest of the
    // world's life.
    if (c.remote) PublisherServices::Local()->Remote().SetValue("interstitial-blacklist", *c.remote);
    EXPECT_EQ(MyAdManager::BlacklistedInterstitialPlacements(), c.expected);
    // A changed value after first use must have no effect, which shows that the set is kept and
    // not split again.
    PublisherServices::Local()->Remote().SetValue("interstitial-blacklist", std::string("changed"));
    EXPECT_EQ(MyAdManager::BlacklistedInterstitialPlacements(), c.expected) << "built on first use only";
  }
}

TEST_F(AdManagerTest, PacingValuesComeFromTheRemoteConfigurationWithTheirDefaults) {
  EXPECT_EQ(MyAdManager::InterstitialStartLevel(), 3);
  EXPECT_FLOAT_EQ(MyAdManager::InterstitialInterval(), 120.0f);
  // Follows the interstitial interval: once that is set to 90 below, this period reads 90 too,
  // without a key of its own being set.
  EXPECT_FLOAT_EQ(MyAdManager::NoInterstitialPeriodAtStart(), 120.0f);
  EXPECT_FLOAT_EQ(MyAdManager::NoInterstitialPeriodAfterRewarded(), 135.0f);

  isles::LocalRemoteConfig& remote = PublisherServices::Local()->Remote();
  // These values are picked up although the getters have already run, so unlike the blacklist they
  // are read anew on each call.
  remote.SetValue("int-start-level", 5);
  remote.SetValue("interstitial-interval", 90.0f);
  remote.SetValue("int-pause-after-rewarded", 60.0f);
  EXPECT_EQ(MyAdManager::InterstitialStartLevel(), 5);
  EXPECT_FLOAT_EQ(MyAdManager::NoInterstitialPeriodAtStart(), 90.0f);
  EXPECT_FLOAT_EQ(MyAdManager::NoInterstitialPeriodAfterRewarded(), 60.0f);

  // The start level is inclusive: with a level of 5, island 4 is still too early and island 5 is
  // enough.
  Prefs().SetInt("island", 4);
  EXPECT_FALSE(MyAdManager::InterstitialsEnabled());
  Prefs().SetInt("island", 5);
  EXPECT_TRUE(MyAdManager::InterstitialsEnabled());
}

// --- banner -------------------------------------------------------------------------------------------------

struct BannerCase {
  float dpi;
  float factor;
  int android;
  int ios;
};

// Heights grow in proportion to the density, from 124 and 108 at 320 dpi. At 420 dpi, 124 * 420 /
// 320 = 162.75 becomes 163. Exact halves go to the even neighbour, and the factor multiplies the
// result, so 0.5 gives 62 and 54.
TEST_F(AdManagerTest, TheBannerHeightScalesWithDensityAndRoundsHalvesToEven) {
  const BannerCase cases[] = {
      {320.0f, 1.0f, 124, 108}, {420.0f, 1.0f, 163, 142},  // 162.75 and 141.75
      {120.0f, 1.0f, 46, 40},                              // 46.5 goes down to even, 40.5 too
      {40.0f, 1.0f, 16, 14},                               // 15.5 goes up to even, 13.5 too
      {320.0f, 0.5f, 62, 54},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " factor " << c.factor);
    // Both are static values of the manager and can be set directly, so the result does not depend
    // on the screen the test runs on.
    MyAdManager::dpi = c.dpi;
    MyAdManager::bannerFactor = c.factor;
    EXPECT_EQ(MyAdManager::CalculateBannerHeightAndroid(), c.android);
    EXPECT_EQ(MyAdManager::CalculateBannerHeightIos(), c.ios);
  }
  EXPECT_TRUE(Log().Has("[DPI] Screen dpi: 320"));
}

TEST_F(AdManagerTest, TheBannerBackgroundTakesTheBannerHeightAndKeepsItsWidth) {
  // The last column is not compared here; the strip is expected to take the Android height.
  const BannerCase cases[] = {{320.0f, 1.0f, 124, 0}, {420.0f, 1.0f, 163, 0}};
  engine::RectTransform& strip = CreateNode("BannerBG").AddComponent<engine::RectTransform>();
  // The height of 10 differs from both expected values, so it has to be replaced, while the width
  // of 1080 must survive.
  strip.SetSizeDelta({1080.0f, 10.0f});
  MyAdManager::BannerBackground = strip;
  for (const BannerCase& c : cases) {
    MyAdManager::dpi = c.dpi;
    MyAdManager::RecalculateBannerSize();
    EXPECT_EQ(strip.GetSizeDelta(), engine::Vec2(1080.0f, static_cast<float>(c.android)));
    EXPECT_TRUE(Log().Has("[BANNER BG] Height: " + std::to_string(c.android)));
  }
}

TEST_F(AdManagerTest, TheBannerStripShowsOnceTheBannerHasLoaded) {
  ScriptedBackend& backend = UseScriptedAds();
  engine::RectTransform& strip = CreateNode("BannerBG").AddComponent<engine::RectTransform>();
  MyAdManager::BannerBackground = strip;
  // Starts hidden, so the later checks can tell whether the manager switched it on.
  strip.GetNode().SetActive(false);

  MyAdManager::ToggleBanner(true);
  EXPECT_EQ(backend.ads.bannerShows, 1);
  EXPECT_FALSE(strip.GetNode().IsActiveSelf()) << "not before the banner loaded";

  // The banner was asked for earlier, and this event is what finally lets its strip appear.
  backend.ads.OnBannerLoadedEvent.Raise();
  EXPECT_TRUE(strip.GetNode().IsActiveSelf());

  MyAdManager::ToggleBanner(false);
  EXPECT_EQ(backend.ads.bannerHides, 1);
  EXPECT_FALSE(strip.GetNode().IsActiveSelf());

  // The earlier load is remembered across hiding, so no second loaded event is needed.
  MyAdManager::ToggleBanner(true);
  EXPECT_TRUE(strip.GetNode().IsActiveSelf()) << "a loaded banner shows its strip at once";
}

TEST_F(AdManagerTest, TheBannerCanvasIsMadeOnceFromItsResourceAndSizesItsStrip) {
  // Served from memory, because the scratch root has no files. The strip sits two levels down,
  // under SafeArea, and the manager has to find it there.
  testkit::ProvideResourceJson("templates/ui/BannerCanvas", R"({
    "name": "BannerCanvas",
    "components": [{"type": "RectTransform"}],
    "children": [{"name": "SafeArea", "components": [{"type": "RectTransform"}],
                  "children": [{"name": "BannerBG", "components": [
                     {"type": "RectTransform", "fields": {"sizeDelta": [900, 10]}}]}]}]})");
  ScriptedBackend& backend = UseScriptedAds();
  MyAdManager::dpi = 320.0f;

  MyAdManager::ToggleBanner(true);
  backend.ads.OnBannerLoadedEvent.Raise();
  // The second request must reuse the canvas made earlier, which the count of nodes at the end
  // checks.
  MyAdManager::ToggleBanner(true);

  engine::RectTransform* strip = MyAdManager::BannerBackground.Get();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetNode().GetName(), "BannerBG");
  // Checks the parents too: a strip that is active itself but under an inactive canvas would still
  // be invisible.
  EXPECT_TRUE(strip->GetNode().IsActiveInHierarchy());
  // At 320 dpi the height is 124; the width of 900 comes from the resource and is kept.
  EXPECT_EQ(strip->GetSizeDelta(), engine::Vec2(900.0f, 124.0f));
  std::vector<engine::SceneNode*> canvases;
  World().WalkNodes([&](engine::SceneNode& node) {
    if (node.GetName() == "BannerCanvas") canvases.push_back(&node);
  });
  EXPECT_EQ(canvases.size(), 1u);
}

TEST_F(AdManagerTest, WithoutTheBannerCanvasResourceTheBannerStillShowsAndAWarningIsLogged) {
  ScriptedBackend& backend = UseScriptedAds();
  // The lookup under the empty scratch root finds nothing, and that must cost no more than the
  // strip: the SDK is still told to show the banner.
  MyAdManager::ToggleBanner(true);
  EXPECT_EQ(backend.ads.bannerShows, 1);
  EXPECT_TRUE(Log().Has("no banner canvas resource"));
}

}  // namespace
