#pragma once
// What game code calls: Prefs::GetInt("money", 30), Prefs::SetString(key, json)... forwarded to the store the
// app or the test fixture installed with Prefs::Use. Prefs does not own the store; whoever installs one
// uninstalls it (Use(nullptr)) before destroying it. Calling any of these with no store installed is a
// programming error (ENGINE_ASSERT).
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Prefs {
 public:
  Prefs() = delete;

  static void Use(PrefsStore* store);
  // nullptr when none is installed.
  static PrefsStore* Current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

 private:
  static PrefsStore& Store();
};

}  // namespace engine
