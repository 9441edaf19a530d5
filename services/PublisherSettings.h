#pragma once
// How the local publisher backend is set up. Nothing here is a literal of the game: the ads application key
// comes from the environment (ISLES_ADS_APP_KEY) or the app's own configuration and is empty by default; the
// analytics log path is chosen by the app, normally beside the save file.
#include <filesystem>
#include <string>

namespace isles {

struct PublisherSettings {
  // The key that identifies the game to the ads SDK. Empty: none configured (the local stand-in needs none).
  std::string adsAppKey;
  // Where analytics events are appended as JSON lines. Empty: events stay in memory only.
  std::filesystem::path analyticsLogPath;

  // Defaults, with adsAppKey taken from ISLES_ADS_APP_KEY when that is set.
  static PublisherSettings FromEnvironment();
};

// "analytics.jsonl" in the folder of `saveFile`.
std::filesystem::path AnalyticsLogPathBeside(const std::filesystem::path& saveFile);

}  // namespace isles
