#pragma once
// The ads SDK stand-in for builds without an ad network. It initialises like a real SDK — the initialised
// notification arrives at the end of the frame in which `init` was called (at once when no world runs), so
// the game sees an "initialising" state — and it never has a rewarded video, never loads a banner and never
// shows anything. A rewarded presentation asked for anyway ends at once as Failed, through the callback.
// Banner requests are only remembered, so that callers can be checked.
#include <string>
#include <string_view>

#include "services/AdsSdk.h"

namespace isles {

class LocalAdsSdk final : public AdsSdk {
 public:
  void init(std::string_view appKey, bool isDebugEnabled) override;
  void loadBanner(bool autoShow) override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  bool isRewardedVideoAvailable() const override { return false; }
  void showRewardedVideo() override;

  // Raises the initialised notification if `init` is waiting for it. The frame end does this on its own.
  void DeliverPendingNotifications();

  int InitCalls() const { return initCalls_; }
  bool IsInitialized() const { return initialized_; }
  bool WasInitializedWithAppKey() const { return !appKey_.empty(); }
  int BannerLoadRequests() const { return bannerLoadRequests_; }
  bool IsBannerRequestedVisible() const { return bannerVisible_; }
  bool IsBannerDestroyed() const { return bannerDestroyed_; }

 private:
  // Misuse before the initialised notification is logged; the call still does its (nothing).
  void WarnIfNotInitialized(std::string_view operation) const;

  std::string appKey_;
  int initCalls_ = 0;
  bool initPending_ = false;
  bool initialized_ = false;
  int bannerLoadRequests_ = 0;
  bool bannerVisible_ = false;
  bool bannerDestroyed_ = false;
};

}  // namespace isles
