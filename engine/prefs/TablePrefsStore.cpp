/*
 * Forwards each read and write straight to the shared table_, adding no check or conversion of its
 * own. Saving is left to the derived store, which finds the pending changes in the same table_.
 */
#include "engine/prefs/TablePrefsStore.h"

namespace engine {

int TablePrefsStore::GetInt(std::string_view key, int defaultValue) const {
  return table_.GetInt(key, defaultValue);
}
float TablePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  return table_.GetFloat(key, defaultValue);
}
std::string TablePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return table_.GetString(key, defaultValue);
}
void TablePrefsStore::SetInt(std::string_view key, int value) { table_.SetInt(key, value); }
void TablePrefsStore::SetFloat(std::string_view key, float value) { table_.SetFloat(key, value); }
void TablePrefsStore::SetString(std::string_view key, std::string_view value) { table_.SetString(key, value); }
// Presence depends on the entry, not its value, so a key holding 0 or an empty string still
// counts.
bool TablePrefsStore::HasKey(std::string_view key) const { return table_.Find(key) != nullptr; }
void TablePrefsStore::DeleteKey(std::string_view key) { table_.Erase(key); }
void TablePrefsStore::DeleteAll() { table_.Clear(); }

}  // namespace engine
