/*
 * Turns each analytics call into one AnalyticsEvent, writes it to the log file if a path is set,
 * then keeps it in memory. LevelStarted and Event differ only in kind and name and share Record.
 * The file opens lazily, and after one failure logging stops until SetLogPath is called.
 */
#include "services/LocalAnalytics.h"

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace isles {
namespace {

constexpr std::string_view kTag = "analytics";

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  // The visitor keeps each alternative's own JSON type: a bool becomes true or false, a string
  // stays quoted.
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

std::string AnalyticsEventJsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
  // {"a":3,"b":2}.
  for (const AnalyticsParameter& p : event.parameters) parameters[p.name] = ToJson(p.value);
  nlohmann::ordered_json line;
  line["kind"] = event.kind == AnalyticsEventKind::LevelStarted ? "level_started" : "event";
  line["name"] = event.name;
  line["level"] = event.level;
  line["parameters"] = std::move(parameters);
  // Event names come from content (upgrade titles); a stray byte must not cost the line or throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

LocalAnalytics::LocalAnalytics(std::filesystem::path logPath) : logPath_(std::move(logPath)) {}

void LocalAnalytics::LevelStarted(int level, const AnalyticsParameters& parameters) {
  Record({AnalyticsEventKind::LevelStarted, std::string(kLevelStartedName), level, parameters});
}

void LocalAnalytics::Event(std::string_view type, int level, const AnalyticsParameters& parameters) {
  Record({AnalyticsEventKind::Event, std::string(type), level, parameters});
}

void LocalAnalytics::SetLogPath(std::filesystem::path logPath) {
  if (log_.is_open()) log_.close();
  // A failed open or write leaves error bits on the stream; without clearing them and logFailed_,
  // the new path would never get a chance.
  log_.clear();
  logFailed_ = false;
  logPath_ = std::move(logPath);
}

void LocalAnalytics::Record(AnalyticsEvent event) {
  // Written before the move below empties the event.
  Append(event);
  events_.push_back(std::move(event));
}

void LocalAnalytics::Append(const AnalyticsEvent& event) {
  if (logPath_.empty() || logFailed_) return;
  if (!log_.is_open()) {
    // Opened on the first event, so a session without events leaves no file behind.
    log_.open(logPath_, std::ios::out | std::ios::app | std::ios::binary);
    if (!log_) {
      logFailed_ = true;
      engine::Log::Warning(kTag, "cannot open the event log " + logPath_.string() + "; events stay in memory");
      return;
    }
  }
  log_ << AnalyticsEventJsonLine(event) << '\n';
  log_.flush();
  // Checked after the flush, since a buffered write may only fail there.
  if (!log_) {
    logFailed_ = true;
    engine::Log::Warning(kTag, "cannot write the event log " + logPath_.string() + "; events stay in memory");
  }
}

}  // namespace isles
