/*
 * Turns content text into JSON documents and gathers what goes wrong as DataError entries in a
 * LoadResult. ParseJson converts the text parser's error into such an entry, while a ReadContext
 * carries the file name, the result and a running error count through the reading of a document.
 * Child extends the JSON pointer that tells where a value sits.
 */
#include "engine/data/ContentJson.h"

#include <algorithm>

#include "engine/data/JsonText.h"
#include "engine/data/ResourceCache.h"

namespace engine::data_detail {
namespace {
constexpr int kMaxReportedErrors = 50;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& file, bool allowComments,
                              LoadResult& result) {
  JsonTextError error;
  std::optional<Json> document = ParseJsonText<Json>(text, error, JsonTextOptions{.allowComments = allowComments});
  // A syntax error is found by its line; the others by where they sit in the document.
  const bool syntax = error.kind == JsonTextError::Kind::Syntax;
  if (!document) result.Add(DataError{file, syntax ? std::string() : error.pointer, error.line, error.message});
  return document;
}

std::string Child(const std::string& pointer, std::string_view member) {
  std::string out = pointer;
  AppendJsonPointerMember(out, member);
  return out;
}

std::string Child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

const char* JsonTypeName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    // A boolean is named by its value, so a message can quote what was written.
    case Json::value_t::boolean: return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

std::string TooDeep(const ReadContext& ctx, std::string_view what) {
  std::string message = std::string(what) + " nested more than " + std::to_string(kMaxDepth) + " deep";
  // Without a cache there is no loading chain to ask for, and the message ends after the depth.
  const std::string chain = ctx.cache != nullptr ? ctx.cache->LoadingChain() : std::string();
  if (!chain.empty()) message += " (through " + chain + ")";
  return message;
}

ReadContext::ReadContext(std::string fileName, TypeRegistry& types, ResourceCache* resources, LoadResult& out)
    : file(std::move(fileName)), registry(&types), cache(resources), result(&out) {}

void ReadContext::Error(const std::string& pointer, std::string message) {
  // Counts unreported errors too: 1 to 50 are added, the 51st adds only the closing notice, and
  // later ones just raise the count.
  ++errorCount;
  if (errorCount <= kMaxReportedErrors) {
    // An empty pointer means the whole document and is shown as "/".
    result->Add(DataError{file, pointer.empty() ? "/" : pointer, 0, std::move(message)});
  } else if (errorCount == kMaxReportedErrors + 1) {
    result->Add(DataError{file, "", 0, "more errors follow; fix the ones above first"});
  }
}

}  // namespace engine::data_detail
