#pragma once
// A prefs store that lives in memory only: what tests and the testing kit's worlds use. Nothing is written
// anywhere; the lifecycle hooks only keep the change journal from growing.
#include "engine/prefs/TablePrefsStore.h"

namespace engine {

class MemoryPrefsStore final : public TablePrefsStore {
 public:
  MemoryPrefsStore() = default;

  void EndFrame() override;
  void Sync() override;
  void Tick(float unscaledSeconds) override;

 private:
};

}  // namespace engine
