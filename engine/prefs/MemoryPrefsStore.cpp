#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
  return table_.GetInt(key, defaultValue);
}
float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  return table_.GetFloat(key, defaultValue);
}
std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return table_.GetString(key, defaultValue);
}
void MemoryPrefsStore::SetInt(std::string_view key, int value) {
  table_.SetInt(key, value);
}
void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
  table_.SetFloat(key, value);
}
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
  table_.SetString(key, value);
}
bool MemoryPrefsStore::HasKey(std::string_view key) const {
  return table_.Find(key) != nullptr;
}
void MemoryPrefsStore::DeleteKey(std::string_view key) {
  table_.Erase(key);
}
void MemoryPrefsStore::DeleteAll() {
  table_.Clear();
}

void MemoryPrefsStore::EndFrame() {
  table_.MarkSaved();
}
void MemoryPrefsStore::Sync() {
  table_.MarkSaved();
}
void MemoryPrefsStore::Tick(float) {}

}  // namespace engine
