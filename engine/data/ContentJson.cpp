/*
 * Helpers for reading JSON content: ParseJson yields a document or a reported syntax error, Child
 * extends the pointer that tells where an error lies, and ReadContext gathers errors while a
 * document is read. JSON exceptions from parsing end up as DataError entries in the LoadResult, so
 * callers test for an empty optional.
 */
#include "engine/data/ContentJson.h"

#include <algorithm>

namespace engine::data_detail {
namespace {
constexpr int kMaxReportedErrors = 50;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& file, bool allowComments,
                              LoadResult& result) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, allowComments);
  } catch (const Json::exception& e) {
    // Exceptions other than parse errors carry no position and are placed at the end of the text.
    std::size_t byte = text.size();
    if (const auto* pe = dynamic_cast<const Json::parse_error*>(&e)) byte = std::min(pe->byte, text.size());
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(
                                                                     byte > 0 ? byte - 1 : 0), '\n'));
    std::string what = e.what();
    // Keep nlohmann's description, drop its own "[json.exception...] parse error at line L, column C:".
    if (std::size_t at = what.find("column "); at != std::string::npos) {
      if (std::size_t colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
    }
    result.Add(DataError{file, "", line, "JSON syntax error: " + what});
    return std::nullopt;
  }
}

// Escapes as JSON Pointer requires: member "a/b" under "/items" gives "/items/a~1b". Going
// character by character keeps an inserted ~ from being escaped again.
std::string Child(const std::string& pointer, std::string_view member) {
  std::string out = pointer;
  out += '/';
  for (char c : member) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

const char* JsonTypeName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

ReadContext::ReadContext(std::string fileName, TypeRegistry& types, ResourceCache* resources, LoadResult& out)
    : file(std::move(fileName)), registry(&types), cache(resources), result(&out) {}

void ReadContext::Error(const std::string& pointer, std::string message) {
  ++errorCount;
  // Errors 1 to 50 are reported, the 51st adds one closing note, and later ones only raise
  // errorCount.
  if (errorCount <= kMaxReportedErrors) {
    result->Add(DataError{file, pointer.empty() ? "/" : pointer, 0, std::move(message)});
  } else if (errorCount == kMaxReportedErrors + 1) {
    result->Add(DataError{file, "", 0, "more errors follow; fix the ones above first"});
  }
}

}  // namespace engine::data_detail
