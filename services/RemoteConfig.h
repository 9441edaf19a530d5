#pragma once
// Tuning values from the publisher's remote configuration. Every getter answers its default when the key is
// absent, holds another type, or no configuration has arrived; none of them fails.
#include <string>
#include <string_view>

namespace isles {

class RemoteConfig {
 public:
  // The installed backend's remote configuration.
  static RemoteConfig& GetInstance();

  virtual ~RemoteConfig() = default;
  virtual std::string Get(std::string_view key, std::string_view defaultValue) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
};

}  // namespace isles
