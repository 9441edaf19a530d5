/*
 * Reaches the remote configuration through the backend, making the local one if needed.
 */
#include "services/RemoteConfig.h"

#include "services/PublisherServices.h"

namespace isles {

RemoteConfig& RemoteConfig::GetInstance() { return PublisherServices::Backend().Remote(); }

}  // namespace isles
