/*
 * Static front for analytics: each call looks up the backend afresh and passes its arguments on
 * unchanged, so events follow a replaced backend.
 */
#include "services/AnalyticsSdk.h"

#include "services/PublisherServices.h"

namespace isles {

void AnalyticsSdk::LevelStarted(int level, const AnalyticsParameters& parameters) {
  PublisherServices::Backend().Analytics().LevelStarted(level, parameters);
}

void AnalyticsSdk::Event(std::string_view type, int level, const AnalyticsParameters& parameters) {
  PublisherServices::Backend().Analytics().Event(type, level, parameters);
}

}  // namespace isles
