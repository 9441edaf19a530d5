/*
 * Expands the key list into the static variables and again into a constant table that pairs each
 * key with a pointer to its variable and its default. Sync and ResetToDefaults walk that table and
 * write through the pointers, while the getters that take a key bypass it and ask RemoteConfig
 * directly. A key added to the list therefore reaches storage, lookup, sync and reset together.
 */
#include "config/RemoteValues.h"

#include <algorithm>
#include <iterator>

#include "engine/core/StaticReset.h"
#include "services/RemoteConfig.h"

namespace isles {

#define ISLES_DEFINE_FLOAT(name, value) float RemoteValues::name = value;
#define ISLES_DEFINE_INT(name, value) int RemoteValues::name = value;
#define ISLES_DEFINE_COLOR(name, r, g, b, a) Color32 RemoteValues::name{r, g, b, a};
ISLES_REMOTE_VALUES(ISLES_DEFINE_FLOAT, ISLES_DEFINE_INT, ISLES_DEFINE_COLOR)
#undef ISLES_DEFINE_FLOAT
#undef ISLES_DEFINE_INT
#undef ISLES_DEFINE_COLOR

namespace {

// Joins lambdas into one callable so that std::visit picks the branch by the pointer type held; a
// field type without a branch does not compile.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

#define ISLES_FIELD_FLOAT(name, value) RemoteValueField{#name, &RemoteValues::name, value},
#define ISLES_FIELD_INT(name, value) RemoteValueField{#name, &RemoteValues::name, value},
#define ISLES_FIELD_COLOR(name, r, g, b, a) RemoteValueField{#name, &RemoteValues::name, Color32{r, g, b, a}},
constexpr RemoteValueField kFields[] = {ISLES_REMOTE_VALUES(ISLES_FIELD_FLOAT, ISLES_FIELD_INT, ISLES_FIELD_COLOR)};
#undef ISLES_FIELD_FLOAT
#undef ISLES_FIELD_INT
#undef ISLES_FIELD_COLOR

// The fields are static state that tests and Sync change; each new world starts from the defaults.
[[maybe_unused]] const bool kResetRegistered = [] {
  engine::StaticReset::Register(&RemoteValues::ResetToDefaults);
  return true;
}();

}  // namespace

RemoteValue RemoteValueField::Current() const {
  return std::visit([](auto* value) { return RemoteValue(*value); }, field);
}

void RemoteValues::Sync() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  for (const RemoteValueField& f : kFields) {
    // The empty Color32 branch leaves colours as they are and is still needed, because std::visit
    // must handle each alternative.
    std::visit(Overloaded{[&](float* value) { *value = remote.GetFloat(f.key, *value); },
                          [&](int* value) { *value = remote.GetInt(f.key, *value); }, [](Color32*) {}},
               f.field);
  }
}

bool RemoteValues::GetBool(std::string_view _key, bool _default) {
  return RemoteConfig::GetInstance().GetBool(_key, _default);
}

int RemoteValues::GetInt(std::string_view _key, int _default) {
  return RemoteConfig::GetInstance().GetInt(_key, _default);
}

float RemoteValues::GetFloat(std::string_view _key, float _default) {
  return RemoteConfig::GetInstance().GetFloat(_key, _default);
}

std::string RemoteValues::Get(std::string_view _key, std::string_view _default) {
  return RemoteConfig::GetInstance().Get(_key, _default);
}

std::span<const RemoteValueField> RemoteValues::Fields() { return kFields; }

// Scans the table linearly for an exact match; the result points into static storage, so it stays
// valid for the whole run.
const RemoteValueField* RemoteValues::FindField(std::string_view key) {
  const auto it =
      std::find_if(std::begin(kFields), std::end(kFields), [&](const RemoteValueField& f) { return f.key == key; });
  return it == std::end(kFields) ? nullptr : &*it;
}

void RemoteValues::ResetToDefaults() {
  for (const RemoteValueField& f : kFields) {
    // std::get needs the default to have exactly the field's type: a FLOAT entry written as 5
    // instead of 5.0f would store an int and throw here.
    std::visit(Overloaded{[&](float* value) { *value = std::get<float>(f.defaultValue); },
                          [&](int* value) { *value = std::get<int>(f.defaultValue); },
                          [&](Color32* value) { *value = std::get<Color32>(f.defaultValue); }},
               f.field);
  }
}

}  // namespace isles
