/*
 * Answers the current backend's ads SDK, looked up on each call.
 */
#include "services/AdsSdk.h"

#include "services/PublisherServices.h"

namespace isles {

AdsSdk& AdsSdk::Instance() { return PublisherServices::Backend().Ads(); }

}  // namespace isles
