/*
 * Builds settings from the environment and derives the log's place from the save file.
 */
#include "services/PublisherSettings.h"

#include <cstdlib>

namespace isles {

PublisherSettings PublisherSettings::FromEnvironment() {
  PublisherSettings settings;
  // getenv gives null for an unset variable, which a std::string cannot take.
  if (const char* key = std::getenv("ISLES_ADS_APP_KEY")) settings.adsAppKey = key;
  return settings;
}

std::filesystem::path AnalyticsLogPathBeside(const std::filesystem::path& saveFile) {
  return saveFile.parent_path() / "analytics.jsonl";
}

}  // namespace isles
