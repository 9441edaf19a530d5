#pragma once
// The texts of the summary popup after a time away, from the catch-up's summary.
#include <string>

#include "app/runner/OfflineTally.h"

namespace isles {

// "1 h 12 min played out", or "12 min of 2 h played out" when the player skipped the rest.
std::string OfflineSummarySubtitle(const OfflineSummary& summary);
// One line each: what was made, the money waiting in the piles, what was built and what filled up.
std::string OfflineSummaryBody(const OfflineSummary& summary);

}  // namespace isles
