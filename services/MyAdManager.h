#pragma once
// MyAdManager: the game's side of the publisher's ads SDK (AdsSdk). It initialises the SDK, shows rewarded
// videos for a named placement and reports each outcome to one pending callback, remembers when the last
// interstitial and rewarded video ran, offers the interstitial pacing values of the remote configuration, keeps
// a white strip of the banner's height behind the banner, and holds the two stored switches that turn banner
// ads off and that grant rewards without a video.
//
// All state is class-wide and cleared when a world ends (the SDK it subscribed to ends with the world too).
// Times are wall-clock; durations are seconds. The banner strip lives in a canvas made from the UI resource
// "BannerCanvas" on first need; the world owns it. Nothing in the game starts the manager: its operations are
// there for a build with a real ad network.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routine/Event.h"
#include "services/AdsSdk.h"

namespace engine {
class RectTransform;
class SceneNode;
}  // namespace engine

namespace isles {

class MyAdManager {
 public:
  using Clock = std::chrono::system_clock;
  using RewardedCallback = std::function<void(bool)>;

  MyAdManager() = delete;

  static constexpr std::string_view NoAdsToggleKey = "moxa-no-ads-purchased";
  static constexpr std::string_view NoRewardedToggleKey = "moxa-no-rewarded";
  static constexpr std::string_view RewardedWatchedLifetimeKey = "rewarded_watched_lifetime";
  static constexpr std::string_view InterstitialWatchedLifetimeKey = "interstitial_watched_lifetime";
  static constexpr std::string_view BannerCanvasResource = "templates/ui/BannerCanvas";
  static constexpr std::string_view BannerBackgroundPath = "SafeArea/BannerBG";

  static inline engine::Event<bool> InterstitialClosed;
  static inline engine::Event<bool> RewardedVideoClosed;
  static inline engine::Event<> RewardedVideoRewarded;
  static inline engine::Event<bool> RewardedVideoAvailabilityChanged;
  static inline engine::Event<> Initialized;
  static inline engine::Event<> NoAdsBoughtEvent;

  // The white strip behind the banner (found in the banner canvas).
  static inline engine::Ref<engine::RectTransform> BannerBackground;
  // Kept for the SDK's debug switch; nothing reads it.
  static inline bool DebugMode = false;
  // Screen density taken at initialisation; the banner's height follows it.
  static inline float dpi = 0.0f;
  static inline float bannerFactor = 1.0f;

  // --- properties -----------------------------------------------------------------------------------------
  static Clock::time_point LastRewardedTime() { return _lastRewardedTime; }
  static Clock::time_point LastInterstitialTime() { return _lastInterstitialTime; }
  static int InterstitialStartLevel();
  static bool InterstitialsEnabled();
  static bool NoAdsBought();
  static bool NoRewardedEnabled();
  static float InterstitialInterval();
  // Built on first use from "interstitial-blacklist", split at every ","; empty pieces count.
  static const std::set<std::string>& BlacklistedInterstitialPlacements();
  static float NoInterstitialPeriodAtStart() { return InterstitialInterval(); }
  static float NoInterstitialPeriodAfterRewarded();
  static float TimeSinceLastRewarded();
  static float TimeSinceLastInterstitial();
  static bool IsInitialized() { return _isInitialized; }
  static const std::string& LastRewardedPlacement() { return _lastRewardedPlacement; }

  // --- operations -----------------------------------------------------------------------------------------
  static void Initialize();
  static void RegisterToEvents();
  static void showRewarded(std::string placement, RewardedCallback callback);
  static bool isRewardedReady();
  static void ResetInterstitialTimer(float duration);
  static void ToggleBanner(bool show);
  static void RecalculateBannerSize();
  static int CalculateBannerHeightAndroid();
  static int CalculateBannerHeightIos();
  static void ToggleNoAds();
  static void ToggleNoRewarded();

  // --- SDK handlers ---------------------------------------------------------------------------------------
  static void OnSdkInitialized();
  static void RewardedAdResultCallback(RewardedAdResult result);
  static void OnRewardedVideoLoaded(const std::string& placement);
  static void OnRewardedVideoFailed(const std::string& placement, const std::string& error);
  static void OnRewardedVideoShown();
  static void OnRewardedVideoClicked();
  static void OnRewardedRewarded();
  static void OnInterstitialShown();
  static void OnInterstitialDismissed();
  static void OnImpressionDataReady(const AdImpressionData& impression);
  static void OnBannerLoaded();

 private:
  static void CreateBannerCanvas();
  static void CallRewardedCallback(bool rewarded);
  static void SetInterstitialTime();
  static void Reset();
  static bool RegisterReset();

  static inline Clock::time_point _lastInterstitialTime{};
  static inline Clock::time_point _lastRewardedTime{};
  static inline RewardedCallback _lastRewardedCallback;
  static inline std::function<void()> _lastInterstitialCallback;
  static inline bool _isInitialized = false;
  static inline bool _bannerLoaded = false;
  static inline std::string _lastRewardedPlacement = "default";
  static inline engine::Ref<engine::SceneNode> _bannerCanvas;
  static inline bool _blacklistBuilt = false;
  static inline std::set<std::string> _blacklistedPlacements;
  static inline bool _bannerLoadedSubscribed = false;
  static inline engine::EventToken _bannerLoadedToken = 0;
  // At load time, so that values set directly (dpi, bannerFactor) are cleared with the world too.
  static inline const bool resetRegistered_ = RegisterReset();
};

}  // namespace isles
