#pragma once
// The in-memory side of every prefs store: the typed values, plus a journal of the keys changed since the
// store last wrote out, so that a frame's commit touches only what the frame changed.
//
// A deleted key stays in the table as a tombstone until MarkSaved(), so that the journal can still name it.
// Rewriting an existing key reuses its entry (and a string's buffer): steady-state writes do not allocate,
// and rewriting a key with the value it already holds is not journalled at all.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

class PrefsTable {
 public:
  PrefsTable() = default;
  PrefsTable(const PrefsTable&) = delete;
  PrefsTable& operator=(const PrefsTable&) = delete;

  // nullptr when the key is missing or deleted.
  const PrefsValue* Find(std::string_view key) const;
  std::size_t Size() const { return liveCount_; }
  // The default when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Erase(std::string_view key);
  void Clear();

  // Puts a value read from the save file; not journalled.
  void Load(std::string key, PrefsValue value);

  // The journal since the last MarkSaved(): whether everything was cleared first, then each changed key with
  // its value now (nullptr for a deleted key), in the order the keys were first changed.
  bool HasChanges() const { return cleared_ || !changed_.empty(); }
  bool WasCleared() const { return cleared_; }
  template <typename Visitor>
  void ForEachChange(Visitor&& visit) const {
    for (const Map::value_type* item : changed_)
      visit(item->first, item->second.live ? &item->second.value : nullptr);
  }
  void MarkSaved();

  // Every live value, in no particular order (the save exporter reads the whole store).
  template <typename Visitor>
  void ForEachValue(Visitor&& visit) const {
    for (const Map::value_type& item : entries_)
      if (item.second.live) visit(item.first, item.second.value);
  }

 private:
  struct Entry {
    PrefsValue value;
    bool live = true;
    bool changed = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // The entry for key; a new one is not live until touched.
  Map::value_type& Slot(std::string_view key);
  // Makes the entry live and records it in the journal.
  void Touch(Map::value_type& item);

  Map entries_;
  // Map nodes never move, so the journal can point at them until MarkSaved().
  std::vector<Map::value_type*> changed_;
  std::size_t liveCount_ = 0;
  bool cleared_ = false;
};

}  // namespace engine
