#pragma once
// The publisher backend that needs no network: local analytics log, designer-fed remote configuration and an
// ads stand-in. Owned by PublisherServices.
#include "services/LocalAdsSdk.h"
#include "services/LocalAnalytics.h"
#include "services/LocalRemoteConfig.h"
#include "services/PublisherServices.h"

namespace isles {

class LocalPublisherBackend final : public PublisherBackend {
 public:
  explicit LocalPublisherBackend(const PublisherSettings& settings) : analytics_(settings.analyticsLogPath) {}

  LocalAnalytics& Analytics() override { return analytics_; }
  LocalRemoteConfig& Remote() override { return remote_; }
  LocalAdsSdk& Ads() override { return ads_; }

 private:
  LocalAnalytics analytics_;
  LocalRemoteConfig remote_;
  LocalAdsSdk ads_;
};

}  // namespace isles
