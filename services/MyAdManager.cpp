/*
 * Runs the game's ads on top of the backend's AdsSdk, with all state in statics that Reset puts
 * back. Initialize subscribes to the SDK and starts it; the SDK's notifications then drive the
 * rest: they load the banner, settle rewarded videos, restart the interstitial clock and feed
 * analytics and the lifetime counters in Prefs. Callers see the results through the manager's own
 * events and one pending callback per ad kind. Pacing values come from RemoteConfig, the purchase
 * switches from Prefs.
 */
#include "services/MyAdManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CurrentGame.h"
#include "services/AnalyticsSdk.h"
#include "services/PublisherServices.h"
#include "services/RemoteConfig.h"

namespace isles {
namespace {

constexpr std::string_view kTag = "ads";
constexpr float kBaseDpi = 160.0f;
constexpr float kAndroidBannerHeight = 62.0f;
constexpr float kIosBannerHeight = 54.0f;

// Shortest text that reads back as the same float ("120", "162.75").
std::string FloatText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range it reports.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Nearest integer, an exact half going to the even neighbour (the default rounding mode of nearbyint).
int BannerHeight(float dpi, float bannerFactor, float baseHeight) {
  // At 320 dpi, factor 1 and base 62 this is 2 * 62 = 124; at 440 dpi it is 2.75 * 62 = 170.5,
  // which rounds to the even 170.
  return static_cast<int>(std::nearbyint(dpi / kBaseDpi * (bannerFactor * baseHeight)));
}

AdsSdk& Sdk() { return PublisherServices::Backend().Ads(); }

// Set between Initialize and the end of the world, so that a second Initialize while the SDK is still
// initialising neither calls init again nor doubles every subscription (and with it the stored counters).
bool gInitializeCalled = false;

}  // namespace

bool MyAdManager::RegisterReset() {
  engine::StaticReset::Register(&MyAdManager::Reset);
  return true;
}

// Drops listeners, pending callbacks and scene references along with the plain values, so nothing
// from one run is called or used in the next. A new static of this class needs its line here too.
void MyAdManager::Reset() {
  InterstitialClosed.Clear();
  RewardedVideoClosed.Clear();
  RewardedVideoRewarded.Clear();
  RewardedVideoAvailabilityChanged.Clear();
  Initialized.Clear();
  NoAdsBoughtEvent.Clear();
  BannerBackground = {};
  DebugMode = false;
  dpi = 0.0f;
  bannerFactor = 1.0f;
  // A default time point is the clock's epoch, so until the first ad the elapsed times count from
  // there, not from the start of the game.
  _lastInterstitialTime = {};
  _lastRewardedTime = {};
  _lastRewardedCallback = nullptr;
  _lastInterstitialCallback = nullptr;
  _isInitialized = false;
  _bannerLoaded = false;
  _lastRewardedPlacement = "default";
  _bannerCanvas = {};
  _blacklistBuilt = false;
  _blacklistedPlacements.clear();
  _bannerLoadedSubscribed = false;
  _bannerLoadedToken = 0;
  gInitializeCalled = false;
}

// --- properties ---------------------------------------------------------------------------------------------

int MyAdManager::InterstitialStartLevel() { return RemoteConfig::GetInstance().GetInt("int-start-level", 3); }

// With the default start level of 3, islands 1 and 2 stay free of interstitials and island 3 is
// the first with them.
bool MyAdManager::InterstitialsEnabled() { return CurrentGame::island() >= InterstitialStartLevel(); }

bool MyAdManager::NoAdsBought() { return engine::Prefs::GetInt(NoAdsToggleKey, 0) == 1; }

bool MyAdManager::NoRewardedEnabled() { return engine::Prefs::GetInt(NoRewardedToggleKey, 0) == 1; }

float MyAdManager::InterstitialInterval() {
  return RemoteConfig::GetInstance().GetFloat("interstitial-interval", 120.0f);
}

// Splits the comma-separated list once and keeps the set until Reset, so later remote values have
// no effect. Names are stored exactly as written: "a, b" gives "a" and " b" with its space, "a,,b"
// also stores an empty name, and duplicates collapse.
const std::set<std::string>& MyAdManager::BlacklistedInterstitialPlacements() {
  if (!_blacklistBuilt) {
    _blacklistBuilt = true;
    const std::string list = RemoteConfig::GetInstance().Get("interstitial-blacklist", "");
    std::size_t begin = 0;
    while (true) {
      const std::size_t comma = list.find(',', begin);
      _blacklistedPlacements.insert(
          list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
      // No further comma means the piece just stored was the last one.
      if (comma == std::string::npos) break;
      begin = comma + 1;
    }
  }
  return _blacklistedPlacements;
}

float MyAdManager::NoInterstitialPeriodAfterRewarded() {
  return RemoteConfig::GetInstance().GetFloat("int-pause-after-rewarded", 135.0f);
}

float MyAdManager::TimeSinceLastRewarded() {
  return std::chrono::duration<float>(Clock::now() - _lastRewardedTime).count();
}

float MyAdManager::TimeSinceLastInterstitial() {
  return std::chrono::duration<float>(Clock::now() - _lastInterstitialTime).count();
}

// --- operations ---------------------------------------------------------------------------------------------

void MyAdManager::Initialize() {
  if (_isInitialized || gInitializeCalled) return;
  gInitializeCalled = true;
  AdsSdk& sdk = Sdk();
  // Subscribed before init because the SDK may report back from inside that call, as LocalAdsSdk
  // does when no world is running.
  sdk.OnPellanAdsSdkInitializedEvent.Subscribe([] { OnSdkInitialized(); });
  // The SDK wants the colour before init.
  sdk.bannerBackgroundColor = "#FFFFFF";
  sdk.init(PublisherServices::Settings().adsAppKey, false);
  sdk.rewardedAdResultCallback = [](RewardedAdResult result) { RewardedAdResultCallback(result); };
  RegisterToEvents();
  // Reading the size for this message also builds the blacklist, which fixes its contents from
  // here on.
  engine::Log::Info(kTag,
                    "[MOXA][ADS] Ads initialized, Interstitial interval: " + FloatText(InterstitialInterval()) +
                        ", Blacklisted placements: " + std::to_string(BlacklistedInterstitialPlacements().size()));
  // Read once; the banner heights are computed from this stored value.
  dpi = engine::Screen::Dpi();
}

void MyAdManager::RegisterToEvents() {
  AdsSdk& sdk = Sdk();
  sdk.OnPellanAdsInterstitialDismissedEvent.Subscribe([] { OnInterstitialDismissed(); });
  sdk.OnPellanAdsInterstitialShownEvent.Subscribe([] { OnInterstitialShown(); });
  sdk.OnPellanAdsRewardedVideoLoadedEvent.Subscribe([](const std::string& p) { OnRewardedVideoLoaded(p); });
  sdk.OnPellanAdsRewardedVideoFailedEvent.Subscribe(
      [](const std::string& p, const std::string& e) { OnRewardedVideoFailed(p, e); });
  sdk.OnPellanAdsRewardedVideoShownEvent.Subscribe([] { OnRewardedVideoShown(); });
  sdk.OnPellanAdsRewardedVideoClickedEvent.Subscribe([] { OnRewardedVideoClicked(); });
  sdk.OnImpressionDataReadyEvent.Subscribe([](const AdImpressionData& d) { OnImpressionDataReady(d); });
}

void MyAdManager::OnSdkInitialized() {
  // Set before the event, so a listener can already ask for a rewarded video.
  _isInitialized = true;
  Initialized.Raise();
  // Checked after the listeners have run, so a no-ads switch set by one of them still prevents the
  // load.
  if (!NoAdsBought()) Sdk().loadBanner(true);
}

// Answers at once in three cases: true without any video when rewarded ads are switched off, false
// before the SDK is initialised, and false when no video is ready. None of these raises
// RewardedVideoClosed or touches the rewarded time. Otherwise the answer comes later, through
// RewardedAdResultCallback.
void MyAdManager::showRewarded(std::string placement, RewardedCallback callback) {
  if (NoRewardedEnabled()) {
    if (callback) callback(true);
    return;
  }
  if (!_isInitialized) {
    if (callback) callback(false);
    return;
  }
  // Stored before the video starts, since an SDK may deliver the result from inside
  // showRewardedVideo.
  _lastRewardedCallback = std::move(callback);
  if (Sdk().isRewardedVideoAvailable()) {
    _lastRewardedPlacement = std::move(placement);
    Sdk().showRewardedVideo();
  } else {
    CallRewardedCallback(false);
    _lastRewardedCallback = nullptr;
  }
}

void MyAdManager::CallRewardedCallback(bool rewarded) {
  // Moved out first: the callback may start the next video, which sets a new pending callback.
  RewardedCallback callback = std::move(_lastRewardedCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; this keeps a
  // callback from running twice.
  _lastRewardedCallback = nullptr;
  if (callback) callback(rewarded);
}

// Settles one presentation: the manager's events go out first, then the caller's callback, and
// last the notice that no video is available, which holds until the next load reports true.
void MyAdManager::RewardedAdResultCallback(RewardedAdResult result) {
  switch (result) {
    case RewardedAdResult::Finished:
      // Set first, so listeners and the callback already see the pause after a rewarded video
      // running.
      _lastRewardedTime = Clock::now();
      RewardedVideoRewarded.Raise();
      RewardedVideoClosed.Raise(true);
      CallRewardedCallback(true);
      break;
    case RewardedAdResult::Failed:
    case RewardedAdResult::Skipped:
      RewardedVideoClosed.Raise(false);
      CallRewardedCallback(false);
      break;
    // A number outside the enum still answers the caller, so nobody waits forever, but raises no
    // closed event.
    default: CallRewardedCallback(false); break;
  }
  RewardedVideoAvailabilityChanged.Raise(false);
}

void MyAdManager::OnRewardedVideoLoaded(const std::string&) { RewardedVideoAvailabilityChanged.Raise(true); }

void MyAdManager::OnRewardedVideoFailed(const std::string&, const std::string&) {
  RewardedVideoAvailabilityChanged.Raise(false);
}

// Counts when the video appears, not when it finishes, so skipped videos are included in the
// lifetime number.
void MyAdManager::OnRewardedVideoShown() {
  AnalyticsSdk::Event("nfa_watched", CurrentGame::island());
  engine::Prefs::SetInt(RewardedWatchedLifetimeKey, engine::Prefs::GetInt(RewardedWatchedLifetimeKey, 0) + 1);
}

void MyAdManager::OnRewardedVideoClicked() { AnalyticsSdk::Event("rw_ad_tapped", CurrentGame::island()); }

void MyAdManager::OnRewardedRewarded() { engine::Log::Info(kTag, "[ADRULE] REWARDED Time SET"); }

// Runs on both showing and dismissal, so the interval is finally measured from the closing of the
// ad. A pending callback fires at the first of the two and is gone by the second. It is moved out
// before the call, so it may set a new one.
void MyAdManager::SetInterstitialTime() {
  engine::Log::Info(kTag, "[ADRULE] INTERSTITIAL Time SET");
  _lastInterstitialTime = Clock::now();
  std::function<void()> callback = std::move(_lastInterstitialCallback);
  _lastInterstitialCallback = nullptr;
  if (callback) callback();
}

void MyAdManager::OnInterstitialShown() { SetInterstitialTime(); }

void MyAdManager::OnInterstitialDismissed() {
  SetInterstitialTime();
  InterstitialClosed.Raise(true);
  AnalyticsSdk::Event("fa_watched", CurrentGame::island());
  // Unlike rewarded videos, interstitials are counted on dismissal.
  engine::Prefs::SetInt(InterstitialWatchedLifetimeKey,
                        engine::Prefs::GetInt(InterstitialWatchedLifetimeKey, 0) + 1);
}

void MyAdManager::OnImpressionDataReady(const AdImpressionData&) { engine::Log::Info(kTag, "Add impression event"); }

// The order matters: the SDK must not be asked before it has reported initialisation.
bool MyAdManager::isRewardedReady() { return _isInitialized && Sdk().isRewardedVideoAvailable(); }

// Makes the last interstitial look `duration` seconds old: after a call with 30,
// TimeSinceLastInterstitial answers about 30; with 0 the full interval starts again.
void MyAdManager::ResetInterstitialTimer(float duration) {
  // Through double: a float count of nanoseconds is off by microseconds already at a few minutes.
  _lastInterstitialTime = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(static_cast<double>(duration)));
}

// --- banner -------------------------------------------------------------------------------------------------

void MyAdManager::CreateBannerCanvas() {
  // Both ToggleBanner and OnBannerLoaded call this, so an existing canvas is kept. If loading
  // fails the reference stays empty and the next call tries again.
  if (_bannerCanvas) return;
  engine::Ref<engine::Template> canvasTemplate = engine::Resources::Load<engine::Template>(BannerCanvasResource);
  if (!canvasTemplate) {
    engine::Log::Warning(kTag, "no banner canvas resource at " + std::string(BannerCanvasResource));
    return;
  }
  // The world owns the canvas; the manager's state ends with the same world, so nothing outlives it.
  engine::SceneNode& canvas = engine::Instantiate(*canvasTemplate);
  _bannerCanvas = engine::Ref<engine::SceneNode>(canvas);
  engine::SceneNode* background = canvas.FindChild(BannerBackgroundPath);
  if (background != nullptr) BannerBackground = background->GetComponent<engine::RectTransform>();
  if (!BannerBackground)
    engine::Log::Warning(kTag, "the banner canvas has no rectangle at " + std::string(BannerBackgroundPath));
}

namespace {
// Does nothing while there is no background rectangle, which covers a missing canvas or path.
void ShowBannerBackground(bool show) {
  if (engine::RectTransform* background = MyAdManager::BannerBackground.Get()) background->GetNode().SetActive(show);
}
}  // namespace

// Showing puts the background up only once a banner has loaded; until then a single subscription
// waits for that moment. Hiding cancels the wait, so a banner that loads late does not bring the
// background up behind a hidden banner.
void MyAdManager::ToggleBanner(bool show) {
  if (show) {
    if (NoAdsBought()) return;
    CreateBannerCanvas();
    Sdk().showBanner();
    if (_bannerLoaded) {
      ShowBannerBackground(true);
    } else if (!_bannerLoadedSubscribed) {
      _bannerLoadedToken = Sdk().OnBannerLoadedEvent.Subscribe([] { OnBannerLoaded(); });
      _bannerLoadedSubscribed = true;
    }
    // Needs the canvas from above, and also runs while the background is still hidden, so it has
    // the right height when it appears.
    RecalculateBannerSize();
  } else {
    Sdk().hideBanner();
    if (_bannerLoadedSubscribed) {
      Sdk().OnBannerLoadedEvent.Unsubscribe(_bannerLoadedToken);
      _bannerLoadedSubscribed = false;
    }
    ShowBannerBackground(false);
  }
}

// Handles the first load only: it ends its own subscription and sets _bannerLoaded, which later
// ToggleBanner calls read instead of waiting.
void MyAdManager::OnBannerLoaded() {
  if (_bannerLoadedSubscribed) {
    Sdk().OnBannerLoadedEvent.Unsubscribe(_bannerLoadedToken);
    _bannerLoadedSubscribed = false;
  }
  _bannerLoaded = true;
  CreateBannerCanvas();
  ShowBannerBackground(true);
}

void MyAdManager::RecalculateBannerSize() {
  const int height = CalculateBannerHeightAndroid();
  engine::Log::Info(kTag, "[BANNER BG] Height: " + std::to_string(height));
  if (engine::RectTransform* background = BannerBackground.Get()) {
    // Only the height changes; the width set in the canvas is kept.
    const engine::Vec2 size = background->GetSizeDelta();
    background->SetSizeDelta({size.x, static_cast<float>(height)});
  }
}

int MyAdManager::CalculateBannerHeightAndroid() { return BannerHeight(dpi, bannerFactor, kAndroidBannerHeight); }

// Same formula with the iOS base height: 320 dpi and factor 1 give 2 * 54 = 108.
int MyAdManager::CalculateBannerHeightIos() {
  engine::Log::Info(kTag, "[DPI] Screen dpi: " + FloatText(dpi));
  return BannerHeight(dpi, bannerFactor, kIosBannerHeight);
}

// --- switches -----------------------------------------------------------------------------------------------

void MyAdManager::ToggleNoAds() {
  // Sets the switch and never clears it. It is stored first, so from here on ToggleBanner(true)
  // returns early and listeners of NoAdsBoughtEvent read the new state.
  engine::Prefs::SetInt(NoAdsToggleKey, 1);
  // Hiding before destroying also removes the background and any wait for a banner load.
  ToggleBanner(false);
  Sdk().destroyBanner();
  NoAdsBoughtEvent.Raise();
}

void MyAdManager::ToggleNoRewarded() {
  // A real toggle, unlike ToggleNoAds: 0 or a missing value becomes 1, anything else becomes 0.
  engine::Prefs::SetInt(NoRewardedToggleKey, engine::Prefs::GetInt(NoRewardedToggleKey, 0) == 0 ? 1 : 0);
}

}  // namespace isles
