/*
 * Keeps typed values in memory together with a journal of the items changed since the last save.
 * Setters find or create an item and Touch puts it in the journal; MarkSaved empties the journal.
 * The journal holds pointers into the map, so items must keep their addresses while others are
 * inserted.
 */
#include "engine/prefs/PrefsTable.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

const PrefsValue* PrefsTable::Find(std::string_view key) const {
  // An erased key stays in the map until the next save and must read as missing.
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.live) return nullptr;
  return &it->second.value;
}

int PrefsTable::GetInt(std::string_view key, int defaultValue) const {
  const PrefsValue* value = Find(key);
  const int* stored = value != nullptr ? std::get_if<int>(value) : nullptr;
  return stored != nullptr ? *stored : defaultValue;
}

float PrefsTable::GetFloat(std::string_view key, float defaultValue) const {
  const PrefsValue* value = Find(key);
  const float* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
  return stored != nullptr ? *stored : defaultValue;
}

std::string PrefsTable::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefsValue* value = Find(key);
  const std::string* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return stored != nullptr ? *stored : std::string(defaultValue);
}

PrefsTable::Map::value_type& PrefsTable::Slot(std::string_view key) {
  auto it = entries_.find(key);
  // The new entry is not live yet, so a setter's "same value" shortcut cannot skip the first
  // write, even if the default value matches.
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{PrefsValue{}, false, false}).first;
  return *it;
}

// Counts a new or revived key and journals it once. Setting, erasing and setting a new key between
// saves leaves one journal item and raises liveCount_ by 1.
void PrefsTable::Touch(Map::value_type& item) {
  Entry& entry = item.second;
  if (!entry.live) {
    entry.live = true;
    ++liveCount_;
  }
  if (!entry.changed) {
    entry.changed = true;
    changed_.push_back(&item);
  }
}

// Rewriting a live key with the value it holds is no change: the save file already has it.
void PrefsTable::SetInt(std::string_view key, int value) {
  Map::value_type& item = Slot(key);
  PrefsValue& slot = item.second.value;
  if (auto* existing = std::get_if<int>(&slot)) {
    if (item.second.live && *existing == value) return;
    *existing = value;
  } else {
    slot = value;
  }
  Touch(item);
}

void PrefsTable::SetFloat(std::string_view key, float value) {
  Map::value_type& item = Slot(key);
  PrefsValue& slot = item.second.value;
  if (auto* existing = std::get_if<float>(&slot)) {
    // Bits, not ==: -0 differs from 0, and a NaN equals itself.
    if (item.second.live && std::bit_cast<std::uint32_t>(*existing) == std::bit_cast<std::uint32_t>(value)) return;
    *existing = value;
  } else {
    slot = value;
  }
  Touch(item);
}

void PrefsTable::SetString(std::string_view key, std::string_view value) {
  Map::value_type& item = Slot(key);
  PrefsValue& slot = item.second.value;
  if (auto* existing = std::get_if<std::string>(&slot)) {
    if (item.second.live && *existing == value) return;
    existing->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
  Touch(item);
}

// Only marks the entry dead, so the journal still carries the deleted key until MarkSaved.
void PrefsTable::Erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.live) return;
  it->second.live = false;
  --liveCount_;
  if (!it->second.changed) {
    it->second.changed = true;
    changed_.push_back(&*it);
  }
}

void PrefsTable::Clear() {
  entries_.clear();
  // The journal's pointers went stale with the entries; cleared_ is what remains to tell of the
  // wipe.
  changed_.clear();
  liveCount_ = 0;
  cleared_ = true;
}

void PrefsTable::Load(std::string key, PrefsValue value) {
  ENGINE_ASSERT(!HasChanges(), "prefs values are loaded before anything is written");
  // Loaded entries start unchanged and stay out of the journal. A repeated key replaces the value
  // without being counted again.
  auto [it, inserted] = entries_.insert_or_assign(std::move(key), Entry{std::move(value), true, false});
  if (inserted) ++liveCount_;
}

void PrefsTable::MarkSaved() {
  for (Map::value_type* item : changed_) {
    if (item->second.live) {
      item->second.changed = false;
    } else {
      // Dead entries can go now. The changed flag kept each item in the journal once, so no
      // pointer is visited after its entry is erased.
      entries_.erase(entries_.find(item->first));
    }
  }
  changed_.clear();
  cleared_ = false;
}

}  // namespace engine
