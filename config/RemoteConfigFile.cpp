/*
 * Turns a JSON text of key and value pairs into remote configuration values for the local
 * publisher backend. Load reads the file and passes its text to LoadText, which parses it, looks
 * up the type of each key, converts the value and collects what fits. A bad key is warned about,
 * counted and skipped, while an unreadable file, a broken document or a missing local backend
 * stops the load before anything is applied. The collected values are handed over together at the
 * end, followed by a Sync.
 */
#include "config/RemoteConfigFile.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/RemoteValues.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "services/LocalPublisherBackend.h"

namespace isles {
namespace {

constexpr std::string_view kTag = "config";

// Ordered, so that warnings follow the file.
using Json = nlohmann::ordered_json;

enum class KeyType { Float, Int, Bool, String, Color };

// Read straight from the remote configuration by the ad manager's interstitial pacing.
constexpr std::pair<std::string_view, KeyType> kPacingKeys[] = {
    {"int-start-level", KeyType::Int},
    {"interstitial-interval", KeyType::Float},
    {"interstitial-blacklist", KeyType::String},
    {"int-pause-after-rewarded", KeyType::Float},
};

// The tuning table is asked first, then the pacing keys; a key in neither gives nullopt, which the
// caller reports as unknown.
std::optional<KeyType> KnownKeyType(std::string_view key) {
  if (const RemoteValueField* field = RemoteValues::FindField(key)) {
    // The case numbers are positions in the variant that holds the default value, so reordering
    // its alternatives would silently change the types read here.
    switch (field->defaultValue.index()) {
      case 0: return KeyType::Float;
      case 1: return KeyType::Int;
      default: return KeyType::Color;
    }
  }
  for (const auto& [name, type] : kPacingKeys)
    if (name == key) return type;
  return std::nullopt;
}

const char* Expected(KeyType type) {
  switch (type) {
    case KeyType::Float: return "a number";
    case KeyType::Int: return "a whole number";
    case KeyType::Bool: return "true or false";
    case KeyType::String: return "a string";
    case KeyType::Color: return "nothing";
  }
  return "nothing";
}

// Accepts only a value of the matching JSON type and does not coerce: the string "5" is refused
// for a Float key, and so is true. Nullopt means the key is to be rejected.
std::optional<RemoteConfigValue> Convert(const Json& value, KeyType type) {
  switch (type) {
    case KeyType::Float: {
      if (!value.is_number()) return std::nullopt;
      const double number = value.get<double>();
      // Checked before the cast, because a double outside float's range, such as 1e39, has no
      // defined float result.
      if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
      return static_cast<float>(number);
    }
    case KeyType::Int: {
      // Has to come before the integer test, which is also true for unsigned numbers. Read as
      // int64, a value above that type's range would wrap and could pass the limits below.
      if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(number);
      }
      if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
      }
      // 120.0 is a whole number too; designers write it so.
      if (value.is_number_float()) {
        const double number = value.get<double>();
        // Compares with the truncated value to find a fraction: 120.0 passes and becomes 120,
        // 120.5 is refused. The range is tested before the cast, since converting an out-of-range
        // double to int is undefined.
        if (number != std::trunc(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
      }
      return std::nullopt;
    }
    case KeyType::Bool:
      if (!value.is_boolean()) return std::nullopt;
      return value.get<bool>();
    case KeyType::String:
      if (!value.is_string()) return std::nullopt;
      return value.get<std::string>();
    case KeyType::Color: return std::nullopt;
  }
  return std::nullopt;
}

// The offending value as the file wrote it, cut short: a misplaced object should not flood the log.
std::string Shown(const Json& value) { return engine::JsonPreview(value, 40); }

// The top-level key a JSON pointer starts with ("/Player~1Speed/0" -> "Player/Speed").
std::string TopKey(std::string_view pointer) {
  // The pointer to the document itself is empty and has no top-level key, so it gives an empty
  // string.
  if (pointer.empty() || pointer.front() != '/') return {};
  pointer.remove_prefix(1);
  // Cut at the next slash before unescaping; the other way round, the slash inside "Player/Speed"
  // would end the key too early.
  pointer = pointer.substr(0, pointer.find('/'));
  std::string key;
  for (std::size_t i = 0; i < pointer.size(); ++i) {
    if (pointer[i] == '~' && i + 1 < pointer.size()) {
      // A JSON pointer writes "/" as ~1 and "~" as ~0. In "Player~1Speed" the tilde is followed by
      // 1, so one slash is added and both characters are consumed.
      key += pointer[++i] == '1' ? '/' : '~';
    } else {
      key += pointer[i];
    }
  }
  return key;
}

void Warn(std::string_view source, const std::string& what) {
  engine::Log::Warning(kTag, "remote config " + std::string(source) + ": " + what);
}

}  // namespace

RemoteConfigFileResult RemoteConfigFile::Load(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are in the file, with no line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Warn(file.string(), "cannot read the file; nothing applied");
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadText(text, file.string());
}

RemoteConfigFileResult RemoteConfigFile::LoadText(std::string_view text, std::string_view sourceName) {
  engine::JsonTextError error;
  std::vector<engine::JsonTextError> unreadable;
  std::optional<Json> parsed = engine::ParseJsonText<Json>(
      text, error, engine::JsonTextOptions{.allowComments = true, .skipped = &unreadable});
  if (!parsed) {
    Warn(sourceName, "not valid JSON (" + error.Describe() + "); nothing applied");
    return {};
  }
  const Json& document = *parsed;
  if (!document.is_object()) {
    Warn(sourceName, "expected an object of key -> value; nothing applied");
    return {};
  }
  // Only the local backend takes values from a file; null here means another backend is in use.
  LocalPublisherBackend* local = PublisherServices::Local();
  if (local == nullptr) {
    Warn(sourceName, "the publisher backend in use has its own remote configuration; nothing applied");
    return {};
  }

  RemoteConfigFileResult result;
  // A value the reader cannot hold at all (a number beyond any double, a nesting thousands deep) was read as
  // null; it is named by its key like a value of the wrong type, and the key keeps its default.
  std::set<std::string, std::less<>> unreadableKeys;
  for (const engine::JsonTextError& problem : unreadable) {
    const std::string key = TopKey(problem.pointer);
    // Several unreadable values under one key, say in a nested list, give one warning and count as
    // one rejected key.
    if (!unreadableKeys.insert(key).second) continue;
    Warn(sourceName, "\"" + key + "\": " + problem.message +
                         (problem.line > 0 ? " (line " + std::to_string(problem.line) + ")" : "") + "; ignored");
    ++result.rejectedKeys;
  }
  RemoteConfigValues values;
  for (const auto& [key, value] : document.items()) {
    // Already warned about and counted above; going on would report the null left in its place a
    // second time.
    if (unreadableKeys.count(key) > 0) continue;
    const std::optional<KeyType> type = KnownKeyType(key);
    if (!type) {
      Warn(sourceName, "unknown key \"" + key + "\"; ignored");
      ++result.rejectedKeys;
      continue;
    }
    if (*type == KeyType::Color) {
      Warn(sourceName, "\"" + key + "\" is a colour and colours are not tuned remotely; ignored");
      ++result.rejectedKeys;
      continue;
    }
    // A rejected value does not stop the loop. With "interstitial-interval": 30 and
    // "int-start-level": 2.5 the first is applied, the second is refused as not whole, and each
    // count goes up by one.
    std::optional<RemoteConfigValue> converted = Convert(value, *type);
    if (!converted) {
      Warn(sourceName, "\"" + key + "\" needs " + Expected(*type) + ", not " + Shown(value) + "; ignored");
      ++result.rejectedKeys;
      continue;
    }
    values.insert_or_assign(key, std::move(*converted));
    ++result.appliedKeys;
  }

  // The backend must have the new values before Sync runs, so these two calls cannot be swapped.
  local->Remote().SetValues(std::move(values));
  RemoteValues::Sync();
  // Says that the document was processed, not that any key was accepted: a file with nothing but
  // unknown keys still counts as loaded.
  result.loaded = true;
  engine::Log::Info(kTag, "remote config " + std::string(sourceName) + ": " + std::to_string(result.appliedKeys) +
                              " keys applied");
  return result;
}

}  // namespace isles
