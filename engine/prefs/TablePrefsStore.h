#pragma once
// The part every store shares: values live in a PrefsTable in memory, so reads and writes never touch the disk.
// Stores derive from it and add only what they do at the lifecycle hooks.
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTable.h"

namespace engine {

class TablePrefsStore : public PrefsStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool HasUncommittedWrites() const override { return table_.HasChanges(); }

 protected:
  TablePrefsStore() = default;
  PrefsTable table_;
};

}  // namespace engine
