#pragma once
// JSON text to a document for every reader in the game (content, stored records, tuning files, scenarios).
// Never throws, and bounds what would otherwise hurt later: nesting deeper than `maxNesting` is refused
// (copying, comparing and writing a document recurse, so a deep one would exhaust the stack there), a number
// outside the range of a double is refused instead of aborting, and an object's members are gathered in
// linear time even when a file holds a hundred thousand of them. When a key repeats, the last value wins.
//
//   engine::JsonTextError why;
//   std::optional<nlohmann::ordered_json> doc = engine::ParseJsonText<nlohmann::ordered_json>(text, why);
//   if (!doc) Log::Warning("config", why.Describe());
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kJsonMaxNesting = 256;

struct JsonTextError;

struct JsonTextOptions {
  bool allowComments = false;  // // and /* */
  int maxNesting = kJsonMaxNesting;
  // Given, a value that cannot be held (too deep, a number out of range) is read as null and listed here, and
  // the rest of the text is read on; otherwise it fails the whole text. Syntax errors always do.
  std::vector<JsonTextError>* skipped = nullptr;
};

struct JsonTextError {
  enum class Kind { Syntax, TooDeep, NumberOutOfRange };
  Kind kind = Kind::Syntax;
  int line = 0;         // 1-based; 0 when unknown (too deep)
  std::string pointer;  // where in the document, as a JSON pointer cut short after a few levels; "" for the top
  std::string message;  // what is wrong, without the location

  // "line 3: number 1e400 is out of range (at /PlayerSpeed)"
  std::string Describe() const;
};

// The document, or nullopt with `error` filled in.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, JsonTextError& error, JsonTextOptions options = {});

extern template std::optional<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, JsonTextError&,
                                                                            JsonTextOptions);
extern template std::optional<nlohmann::ordered_json> ParseJsonText<nlohmann::ordered_json>(std::string_view,
                                                                                            JsonTextError&,
                                                                                            JsonTextOptions);

// A value as text for a message: written compactly and cut to about `limit` characters.
std::string JsonPreview(const nlohmann::json& value, std::size_t limit = 40);
std::string JsonPreview(const nlohmann::ordered_json& value, std::size_t limit = 40);

// Appends "/member" to a JSON pointer, escaping '~' and '/' as the pointer syntax asks ("~0", "~1").
void AppendJsonPointerMember(std::string& pointer, std::string_view member);

}  // namespace engine
