#pragma once
// The publisher's ads SDK as the game sees it: banners, rewarded videos and the SDK's notifications.
// `init` is called at most once; apart from the subscriptions and `bannerBackgroundColor`, nothing else is
// used before OnPellanAdsSdkInitializedEvent has fired. The outcome of each rewarded presentation arrives
// once through `rewardedAdResultCallback`.
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Event.h"

namespace isles {

enum class RewardedAdResult : int { Failed = 0, Skipped = 1, Finished = 2 };

// One impression record from the ad network, as the network's own text; the game only logs it.
struct AdImpressionData {
  std::string record;
};

class AdsSdk {
 public:
  // The installed backend's ads SDK.
  static AdsSdk& Instance();

  AdsSdk() = default;
  virtual ~AdsSdk() = default;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  virtual void init(std::string_view appKey, bool isDebugEnabled) = 0;
  virtual void loadBanner(bool autoShow) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  // "#RRGGBB", set before init.
  std::string bannerBackgroundColor;
  std::function<void(RewardedAdResult)> rewardedAdResultCallback;

  engine::Event<> OnPellanAdsSdkInitializedEvent;
  engine::Event<> OnPellanAdsInterstitialDismissedEvent;
  engine::Event<> OnPellanAdsInterstitialShownEvent;
  engine::Event<const std::string&> OnPellanAdsRewardedVideoLoadedEvent;
  engine::Event<const std::string&, const std::string&> OnPellanAdsRewardedVideoFailedEvent;
  engine::Event<> OnPellanAdsRewardedVideoShownEvent;
  engine::Event<> OnPellanAdsRewardedVideoClickedEvent;
  // Raised by the ad network beneath the SDK.
  engine::Event<const AdImpressionData&> OnImpressionDataReadyEvent;
  engine::Event<> OnBannerLoadedEvent;
};

}  // namespace isles
