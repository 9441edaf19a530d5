/*
 * Keeps the values in one map and answers typed reads from it. Both setters fill the map and mark
 * a configuration as delivered, and the getters look the key up through Find before checking the
 * stored type, so a missing key and a mistyped value end in the same default.
 */
#include "services/LocalRemoteConfig.h"

#include <utility>

namespace isles {

void LocalRemoteConfig::SetValues(RemoteConfigValues values) {
  values_ = std::move(values);
  delivered_ = true;
}

void LocalRemoteConfig::SetValue(std::string key, RemoteConfigValue value) {
  // An existing key takes the new value and, where it differs, the new type.
  values_.insert_or_assign(std::move(key), std::move(value));
  delivered_ = true;
}

const RemoteConfigValue* LocalRemoteConfig::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string LocalRemoteConfig::Get(std::string_view key, std::string_view defaultValue) const {
  const RemoteConfigValue* value = Find(key);
  const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

int LocalRemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  const RemoteConfigValue* value = Find(key);
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

float LocalRemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  const RemoteConfigValue* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const float* number = std::get_if<float>(value)) return *number;
  // A stored int 120 answers 120.0 here, whereas GetInt on a stored float 2.5 answers its default.
  if (const int* number = std::get_if<int>(value)) return static_cast<float>(*number);
  return defaultValue;
}

bool LocalRemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  const RemoteConfigValue* value = Find(key);
  const bool* flag = value != nullptr ? std::get_if<bool>(value) : nullptr;
  return flag != nullptr ? *flag : defaultValue;
}

}  // namespace isles
