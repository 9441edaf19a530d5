/*
 * Turns a JSON tuning file into typed values and installs them as the local remote configuration.
 * Load reads the bytes and passes them to LoadText, which looks up each key's type, converts its
 * value and collects the accepted ones. They are installed in one call and then synced into
 * RemoteValues. Each early return comes before that call, so a failed load leaves the earlier
 * values in place.
 */
#include "config/RemoteConfigFile.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/RemoteValues.h"
#include "engine/core/Log.h"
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

// RemoteValues fields are searched before the pacing keys, so they win if a name is in both. An
// empty result means the key is unknown.
std::optional<KeyType> KnownKeyType(std::string_view key) {
  if (const RemoteValueField* field = RemoteValues::FindField(key)) {
    // The type is read from which alternative the default value holds: 0 is float, 1 is int and
    // any other counts as a colour. Reordering or adding alternatives in that variant means
    // changing this switch.
    switch (field->defaultValue.index()) {
      case 0:
        return KeyType::Float;
      case 1:
        return KeyType::Int;
      default:
        return KeyType::Color;
    }
  }
  for (const auto& [name, type] : kPacingKeys)
    if (name == key) return type;
  return std::nullopt;
}

// The wording completes the warning "needs ..., not ...". Colours are turned away before a
// conversion is tried, so their text does not reach the log.
const char* Expected(KeyType type) {
  switch (type) {
    case KeyType::Float:
      return "a number";
    case KeyType::Int:
      return "a whole number";
    case KeyType::Bool:
      return "true or false";
    case KeyType::String:
      return "a string";
    case KeyType::Color:
      return "nothing";
  }
  return "nothing";
}

// Returns an empty result when the JSON type or range does not fit; numbers are never clamped and
// strings never parsed.
std::optional<RemoteConfigValue> Convert(const Json& value, KeyType type) {
  switch (type) {
    case KeyType::Float: {
      if (!value.is_number()) return std::nullopt;
      const double number = value.get<double>();
      // Checked before the cast, since converting a double outside float's range is undefined.
      // 1e39 is rejected here, as FLT_MAX is about 3.4e38.
      if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
      return static_cast<float>(number);
    }
    case KeyType::Int: {
      // Must come before the is_number_integer test, which is also true for unsigned numbers; a
      // huge one read as int64 would turn negative. 3000000000 is above INT_MAX (2147483647) and
      // is rejected.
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
        // 120.5 truncates to 120, differs from itself and is rejected. The range test guards the
        // cast below.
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
    case KeyType::Color:
      return std::nullopt;
  }
  return std::nullopt;
}

// The offending value as the file wrote it, cut short: a misplaced object should not flood the log.
std::string Shown(const Json& value) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw while a
  // warning is being built.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // 37 characters plus the three dots keep the result at 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void Warn(std::string_view source, const std::string& what) {
  engine::Log::Warning(kTag, "remote config " + std::string(source) + ": " + what);
}

}  // namespace

RemoteConfigFileResult RemoteConfigFile::Load(const std::filesystem::path& file) {
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Warn(file.string(), "cannot read the file; nothing applied");
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadText(text, file.string());
}

RemoteConfigFileResult RemoteConfigFile::LoadText(std::string_view text, std::string_view sourceName) {
  Json document;
  try {
    // Exceptions stay on so that the warning can quote the parser's own message.
    document = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& error) {
    Warn(sourceName, std::string("not valid JSON (") + error.what() + "); nothing applied");
    return {};
  }
  if (!document.is_object()) {
    Warn(sourceName, "expected an object of key -> value; nothing applied");
    return {};
  }
  // Null when the backend in use is not the local one, which leaves nowhere to put the values.
  LocalPublisherBackend* local = PublisherServices::Local();
  if (local == nullptr) {
    Warn(sourceName, "the publisher backend in use has its own remote configuration; nothing applied");
    return {};
  }

  RemoteConfigFileResult result;
  // Gathered aside, so the live configuration is not touched key by key.
  RemoteConfigValues values;
  for (const auto& [key, value] : document.items()) {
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
    std::optional<RemoteConfigValue> converted = Convert(value, *type);
    if (!converted) {
      // For example, "int-start-level": 2.5 gives: "int-start-level" needs a whole number, not
      // 2.5; ignored.
      Warn(sourceName, "\"" + key + "\" needs " + Expected(*type) + ", not " + Shown(value) + "; ignored");
      ++result.rejectedKeys;
      continue;
    }
    values.insert_or_assign(key, std::move(*converted));
    ++result.appliedKeys;
  }

  // Replaces the whole earlier set, even when no key was accepted: an empty object still counts as
  // loaded, with 0 keys applied. Sync has to follow, because it copies from what was just
  // installed.
  local->Remote().SetValues(std::move(values));
  RemoteValues::Sync();
  result.loaded = true;
  engine::Log::Info(kTag, "remote config " + std::string(sourceName) + ": " +
                              std::to_string(result.appliedKeys) + " keys applied");
  return result;
}

}  // namespace isles
