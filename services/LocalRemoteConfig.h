#pragma once
// A remote configuration held in memory. Empty until values are delivered (a designer's local file, or a
// test); until then, and for any key it lacks or holds under another type, every read answers its default.
// An int answers a float read; nothing else converts.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "services/RemoteConfig.h"

namespace isles {

using RemoteConfigValue = std::variant<bool, int, float, std::string>;
using RemoteConfigValues = std::map<std::string, RemoteConfigValue, std::less<>>;

class LocalRemoteConfig final : public RemoteConfig {
 public:
  // Replaces the whole configuration.
  void SetValues(RemoteConfigValues values);
  void SetValue(std::string key, RemoteConfigValue value);
  // Values were delivered (possibly none).
  bool HasConfiguration() const { return delivered_; }
  const RemoteConfigValues& Values() const { return values_; }

  std::string Get(std::string_view key, std::string_view defaultValue) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  bool GetBool(std::string_view key, bool defaultValue) const override;

 private:
  const RemoteConfigValue* Find(std::string_view key) const;

  RemoteConfigValues values_;
  bool delivered_ = false;
};

}  // namespace isles
