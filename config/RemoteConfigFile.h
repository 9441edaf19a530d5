#pragma once
// A designer's tuning file: a JSON object of remote key -> value, loaded instead of the publisher's remote
// configuration so values can be tried without rebuilding (the app's --remote-config FILE).
//
//   { "PlayerSpeed": 5.5, "SegwayMaxDuration": 200, "interstitial-interval": 90 }
//
// Known keys are the RemoteValues fields and the keys the ad pacing rules read. Each unknown key, each value
// of the wrong type or that cannot be read at all (a number beyond any double, a nesting hundreds deep) and
// each colour (never tuned remotely) is reported with one warning naming the key and left out; the rest goes
// to the local remote configuration, replacing what an earlier file gave, and RemoteValues is synced from it. A file that cannot be read or is not a JSON object is reported and changes
// nothing. Comments (// and /* */) are allowed.
#include <filesystem>
#include <string_view>

namespace isles {

struct RemoteConfigFileResult {
  // The text was a JSON object and went to the remote configuration.
  bool loaded = false;
  int appliedKeys = 0;
  // Keys left out; each was reported with one warning.
  int rejectedKeys = 0;
};

class RemoteConfigFile {
 public:
  RemoteConfigFile() = delete;

  static RemoteConfigFileResult Load(const std::filesystem::path& file);
  // `sourceName` names the text in warnings.
  static RemoteConfigFileResult LoadText(std::string_view text, std::string_view sourceName);
};

}  // namespace isles
