#include "engine/data/JsonText.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/JsonLargeNumbers.h"

namespace engine {
namespace {

// A pointer names this many levels, then says how deep it goes: the top levels say which value is at fault.
constexpr std::size_t kPointerLevels = 6;
// Objects up to this size find a repeated key by a scan; larger ones keep an index.
constexpr std::size_t kScanMembers = 16;

// nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." without
// the parts the error carries on its own.
std::string Description(const std::string& what) {
  std::string text = what;
  if (std::size_t bracket = text.find("] "); text.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
    text = text.substr(bracket + 2);
  if (std::size_t at = text.find("column "); at != std::string::npos) {
    if (std::size_t colon = text.find(": ", at); colon != std::string::npos) text = text.substr(colon + 2);
  }
  return text;
}

int LineAt(std::string_view text, std::size_t byte) {
  // The parser counts the end of the input as one more character: an error there is on the last line.
  const std::size_t clamped = std::min(byte, text.size());
  const std::size_t end = clamped > 0 ? clamped - 1 : 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

template <class Json>
constexpr bool kOrdered = !std::is_same_v<typename Json::object_t, typename nlohmann::json::object_t>;

// Builds the document from the parser's events, refusing too deep a nesting and the numbers marked as too
// large; with a `skipped` list it leaves those values null, lists them, and reads on.
template <class Json>
class BoundedBuilder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  BoundedBuilder(Json& root, const JsonTextOptions& options, const std::vector<data_detail::LargeNumber>& large,
                 JsonTextError& error)
      : root_(root),
        maxNesting_(static_cast<std::size_t>(std::max(options.maxNesting, 1))),
        skipped_(options.skipped),
        large_(large),
        error_(error) {}

  bool null() { return Value(Json(nullptr)); }
  bool boolean(bool value) { return Value(Json(value)); }
  bool number_integer(number_integer_t value) { return Value(Json(value)); }
  bool number_unsigned(number_unsigned_t value) { return Value(Json(value)); }
  bool number_float(number_float_t value, const string_t&) { return Value(Json(value)); }
  bool string(string_t& value) {
    if (skipping_ == 0) {
      if (const data_detail::LargeNumber* number = data_detail::MarkedNumber(value, large_))
        return Refuse(JsonTextError::Kind::NumberOutOfRange, "number " + number->token + " is out of range",
                      number->line);
    }
    return Value(Json(std::move(value)));
  }
  bool binary(binary_t& value) { return Value(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(string_t& name) {
    if (skipping_ == 0) frames_.back().key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t byte, const std::string& token, const typename Json::exception& failure) {
    error_.pointer = Pointer();
    // Numbers beyond a double are marked before parsing; should the parser still meet one (its only
    // out_of_range error), it is reported the same way.
    if (dynamic_cast<const typename Json::out_of_range*>(&failure) != nullptr) {
      error_.kind = JsonTextError::Kind::NumberOutOfRange;
      error_.message = "number " + token + " is out of range";
    } else {
      error_.kind = JsonTextError::Kind::Syntax;
      error_.message = "JSON syntax error: " + Description(failure.what());
    }
    byte_ = byte;
    return false;
  }

  std::size_t FailedAt() const { return byte_; }

 private:
  struct Frame {
    Json* value;
    string_t key;  // objects: the member being read (kept for the error's pointer)
    std::unordered_map<string_t, std::size_t> index;  // large ordered objects: member -> position
  };

  bool Value(Json&& value) {
    if (skipping_ == 0) Put(std::move(value));
    return true;
  }

  bool Open(typename Json::value_t type) {
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    if (frames_.size() >= maxNesting_) {
      if (!Refuse(JsonTextError::Kind::TooDeep, "nested deeper than " + std::to_string(maxNesting_) + " levels", 0))
        return false;
      skipping_ = 1;  // Refuse has put a null in its place
      return true;
    }
    Json* opened = Put(Json(type));
    frames_.push_back(Frame{opened, {}, {}});
    return true;
  }

  bool Close() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      frames_.pop_back();
    }
    return true;
  }

  // The value where the parser is cannot be held: an error, or (reading on) a null and a listed problem.
  bool Refuse(JsonTextError::Kind kind, std::string message, int line) {
    JsonTextError problem{kind, line, Pointer(), std::move(message)};
    if (skipped_ == nullptr) {
      error_ = std::move(problem);
      return false;
    }
    skipped_->push_back(std::move(problem));
    Put(Json(nullptr));
    return true;
  }

  // Stores `value` where the parser is; the stored value's address stays valid while it is open, because
  // nothing is added to its parent until it closes.
  Json* Put(Json&& value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.value->is_array()) {
      auto& items = top.value->template get_ref<typename Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = top.value->template get_ref<typename Json::object_t&>();
    if constexpr (kOrdered<Json>) {
      // ordered_map's own insert looks for the key from the front: quadratic over a large object.
      auto& storage = static_cast<typename Json::object_t::Container&>(members);
      if (storage.size() >= kScanMembers && top.index.empty()) {
        for (std::size_t i = 0; i < storage.size(); ++i) top.index.emplace(storage[i].first, i);
      }
      std::size_t existing = storage.size();
      if (!top.index.empty()) {
        if (auto found = top.index.find(top.key); found != top.index.end()) existing = found->second;
      } else {
        for (std::size_t i = 0; i < storage.size(); ++i)
          if (storage[i].first == top.key) existing = i;
      }
      if (existing < storage.size()) {
        storage[existing].second = std::move(value);
        return &storage[existing].second;
      }
      if (!top.index.empty()) top.index.emplace(top.key, storage.size());
      storage.emplace_back(top.key, std::move(value));
      return &storage.back().second;
    } else {
      return &members.insert_or_assign(top.key, std::move(value)).first->second;
    }
  }

  // Where the next value goes, cut short after kPointerLevels levels.
  std::string Pointer() const {
    std::string out;
    const std::size_t shown = std::min(frames_.size(), kPointerLevels);
    for (std::size_t i = 0; i < shown; ++i) {
      const Frame& frame = frames_[i];
      const bool innermost = i + 1 == frames_.size();
      if (frame.value->is_object()) {
        if (innermost && frame.key.empty()) break;
        AppendJsonPointerMember(out, frame.key);
      } else {
        const std::size_t size = frame.value->size();
        out += '/' + std::to_string(innermost ? size : size - 1);
      }
    }
    if (frames_.size() > kPointerLevels) out += "/... (" + std::to_string(frames_.size()) + " levels)";
    return out;
  }

  Json& root_;
  std::size_t maxNesting_;
  std::vector<JsonTextError>* skipped_;
  const std::vector<data_detail::LargeNumber>& large_;
  JsonTextError& error_;
  std::vector<Frame> frames_;
  int skipping_ = 0;  // levels inside a value too deep to keep
  std::size_t byte_ = 0;
};

template <class Json>
std::string Preview(const Json& value, std::size_t limit) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > limit) text = text.substr(0, limit > 3 ? limit - 3 : 0) + "...";
  return text;
}

}  // namespace

std::string JsonTextError::Describe() const {
  std::string out;
  if (line > 0) out = "line " + std::to_string(line) + ": ";
  out += message;
  if (!pointer.empty()) out += " (at " + pointer + ")";
  return out;
}

template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, JsonTextError& error, JsonTextOptions options) {
  error = JsonTextError{};
  const std::optional<data_detail::MarkedText> marked = data_detail::MarkLargeNumbers(text, options.allowComments);
  static const std::vector<data_detail::LargeNumber> kNone;
  const std::string_view parsedText = marked ? std::string_view(marked->text) : text;
  Json document;
  BoundedBuilder<Json> builder(document, options, marked ? marked->numbers : kNone, error);
  const bool parsed = Json::sax_parse(parsedText.begin(), parsedText.end(), &builder,
                                      nlohmann::json::input_format_t::json, /*strict=*/true, options.allowComments);
  if (parsed) return document;
  // The marking keeps every line where it was.
  if (error.line == 0 && error.kind != JsonTextError::Kind::TooDeep)
    error.line = LineAt(parsedText, builder.FailedAt());
  return std::nullopt;
}

template std::optional<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, JsonTextError&,
                                                                     JsonTextOptions);
template std::optional<nlohmann::ordered_json> ParseJsonText<nlohmann::ordered_json>(std::string_view,
                                                                                     JsonTextError&,
                                                                                     JsonTextOptions);

std::string JsonPreview(const nlohmann::json& value, std::size_t limit) { return Preview(value, limit); }
std::string JsonPreview(const nlohmann::ordered_json& value, std::size_t limit) { return Preview(value, limit); }

void AppendJsonPointerMember(std::string& pointer, std::string_view member) {
  pointer += '/';
  for (char c : member) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

}  // namespace engine
