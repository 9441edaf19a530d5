#pragma once
// Progress events for the publisher's analytics. Game code calls the static AnalyticsSdk operations; they go
// to the installed backend's AnalyticsService. Delivery is fire-and-forget: nothing is returned or awaited.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace isles {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The optional bag of named values sent with an event, in the order given.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LevelStarted(int level, const AnalyticsParameters& parameters) = 0;
  virtual void Event(std::string_view type, int level, const AnalyticsParameters& parameters) = 0;
};

class AnalyticsSdk {
 public:
  AnalyticsSdk() = delete;

  static void LevelStarted(int level, const AnalyticsParameters& parameters = {});
  static void Event(std::string_view type, int level, const AnalyticsParameters& parameters = {});
};

}  // namespace isles
