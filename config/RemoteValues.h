#pragma once
// The table of remote tuning values. Each key is a public static field holding its built-in default from
// start-up (the keys and defaults are in RemoteValueList.h); the game reads the fields directly.
// Sync() replaces every float and int field with the remote configuration's value under the field's name,
// passing the current value as the fallback, so a key missing remotely keeps whatever the field held. Nothing
// runs Sync on its own: without a designer's file (RemoteConfigFile) the game plays with the defaults.
// Ending a world puts every field back to its default.
// Units: durations in seconds; speeds as the reading component defines them.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "config/Color32.h"
#include "config/RemoteValueList.h"

namespace isles {

using RemoteValue = std::variant<float, int, Color32>;

// One field of the table: its key, where it lives and its built-in default.
struct RemoteValueField {
  std::string_view key;
  std::variant<float*, int*, Color32*> field;
  RemoteValue defaultValue;

  RemoteValue Current() const;
};

class RemoteValues {
 public:
  RemoteValues() = delete;

#define ISLES_DECLARE_FLOAT(name, value) static float name;
#define ISLES_DECLARE_INT(name, value) static int name;
#define ISLES_DECLARE_COLOR(name, r, g, b, a) static Color32 name;
  ISLES_REMOTE_VALUES(ISLES_DECLARE_FLOAT, ISLES_DECLARE_INT, ISLES_DECLARE_COLOR)
#undef ISLES_DECLARE_FLOAT
#undef ISLES_DECLARE_INT
#undef ISLES_DECLARE_COLOR

  static void Sync();

  // Any key, straight from the remote configuration; the default when it holds none.
  static bool GetBool(std::string_view _key, bool _default);
  static int GetInt(std::string_view _key, int _default);
  static float GetFloat(std::string_view _key, float _default);
  static std::string Get(std::string_view _key, std::string_view _default);

  // Every field, in field order.
  static std::span<const RemoteValueField> Fields();
  // nullptr for a key that is not a field.
  static const RemoteValueField* FindField(std::string_view key);
  static void ResetToDefaults();
};

}  // namespace isles
