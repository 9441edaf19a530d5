#pragma once
// A prefs store that lives in memory only: what tests and the testing kit's worlds use. Nothing is written
// anywhere; the lifecycle hooks only keep the change journal from growing.
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTable.h"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
 public:
  MemoryPrefsStore() = default;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  void EndFrame() override;
  void Sync() override;
  void Tick(float unscaledSeconds) override;

 private:
  PrefsTable table_;
};

}  // namespace engine
