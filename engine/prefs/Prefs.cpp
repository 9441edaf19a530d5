/*
 * Forwards static preference calls to one process-wide store held as a raw pointer. Each read and
 * write passes through a check that a store is installed. Install the store before the first
 * access and keep it alive until it is replaced or cleared.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Assert.h"

namespace engine {
namespace {
PrefsStore* gStore = nullptr;
}  // namespace

void Prefs::Use(PrefsStore* store) { gStore = store; }
// Skips the assertion, so callers can test for null where a store is optional.
PrefsStore* Prefs::Current() { return gStore; }

PrefsStore& Prefs::Store() {
  ENGINE_ASSERT(gStore != nullptr, "Prefs used before a store was installed with Prefs::Use");
  return *gStore;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
