#pragma once
// Analytics kept on this machine: every event is appended to an in-memory list (what tests read) and, when a
// log path is set, written as one JSON object per line to that file, flushed at once so a crash keeps it.
// A log that cannot be opened is reported once; events then stay in memory only.
//
// Line format: {"kind":"event","name":"island_unlocked_no_","level":3,"parameters":{}}
//              {"kind":"level_started","name":"level_started","level":3,"parameters":{}}
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "services/AnalyticsSdk.h"

namespace isles {

enum class AnalyticsEventKind : std::uint8_t { LevelStarted, Event };

struct AnalyticsEvent {
  AnalyticsEventKind kind = AnalyticsEventKind::Event;
  // The event type; "level_started" for LevelStarted.
  std::string name;
  int level = 0;
  AnalyticsParameters parameters;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kLevelStartedName = "level_started";

  explicit LocalAnalytics(std::filesystem::path logPath = {});

  void LevelStarted(int level, const AnalyticsParameters& parameters) override;
  void Event(std::string_view type, int level, const AnalyticsParameters& parameters) override;

  // Empty: memory only. Later events go to the new file.
  void SetLogPath(std::filesystem::path logPath);
  const std::filesystem::path& LogPath() const { return logPath_; }

  const std::vector<AnalyticsEvent>& Events() const { return events_; }

 private:
  void Record(AnalyticsEvent event);
  void Append(const AnalyticsEvent& event);

  std::filesystem::path logPath_;
  std::ofstream log_;
  bool logFailed_ = false;
  std::vector<AnalyticsEvent> events_;
};

// The JSON line written for `event`, without the newline. Text that is not UTF-8 is written with U+FFFD in
// place.
std::string AnalyticsEventJsonLine(const AnalyticsEvent& event);

}  // namespace isles
