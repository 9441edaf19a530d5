#include "services/LocalAdsSdk.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "services/LocalPublisherBackend.h"

namespace isles {
namespace {

constexpr std::string_view kTag = "ads";

// Hands the stand-in's deferred notifications over at the end of each frame.
class LocalAdsNotifications final : public engine::WorldSystem {
 public:
  explicit LocalAdsNotifications(engine::World&) {}
  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::FrameEnd; }
  void Step(engine::FrameStage, float) override {
    // Looked up each time: the backend may have been replaced since `init`.
    if (auto* local = dynamic_cast<LocalPublisherBackend*>(PublisherServices::Existing()))
      local->Ads().DeliverPendingNotifications();
  }
};

}  // namespace

void LocalAdsSdk::init(std::string_view appKey, bool isDebugEnabled) {
  ++initCalls_;
  if (initCalls_ > 1) {
    engine::Log::Warning(kTag, "init called again; the ads SDK initialises once");
    return;
  }
  appKey_ = appKey;
  initPending_ = true;
  // The key is a secret of the publisher account: say whether one was given, never what it is.
  engine::Log::Info(kTag, std::string("local ads stand-in initialising (") +
                              (appKey_.empty() ? "no app key" : "app key set") + "); no ads will be shown");
  if (engine::World* world = engine::World::Current())
    world->GetSystem<LocalAdsNotifications>();
  else
    DeliverPendingNotifications();
}

void LocalAdsSdk::DeliverPendingNotifications() {
  if (!initPending_) return;
  initPending_ = false;
  initialized_ = true;
  OnPellanAdsSdkInitializedEvent.Raise();
}

void LocalAdsSdk::loadBanner(bool autoShow) {
  WarnIfNotInitialized("loadBanner");
  ++bannerLoadRequests_;
  if (autoShow) bannerVisible_ = true;
}

void LocalAdsSdk::showBanner() {
  WarnIfNotInitialized("showBanner");
  bannerVisible_ = true;
}

void LocalAdsSdk::hideBanner() {
  WarnIfNotInitialized("hideBanner");
  bannerVisible_ = false;
}

void LocalAdsSdk::destroyBanner() {
  WarnIfNotInitialized("destroyBanner");
  bannerVisible_ = false;
  bannerDestroyed_ = true;
}

void LocalAdsSdk::showRewardedVideo() {
  WarnIfNotInitialized("showRewardedVideo");
  engine::Log::Info(kTag, "no rewarded video to show; the presentation fails");
  if (rewardedAdResultCallback) {
    // A copy: the callback may replace itself.
    const auto callback = rewardedAdResultCallback;
    callback(RewardedAdResult::Failed);
  }
}

void LocalAdsSdk::WarnIfNotInitialized(std::string_view operation) const {
  if (!initialized_)
    engine::Log::Warning(kTag, std::string(operation) + " called before the ads SDK reported initialisation");
}

}  // namespace isles
