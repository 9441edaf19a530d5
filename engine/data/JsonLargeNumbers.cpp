/*
 * Scans raw JSON text for numbers that overflow a double and swaps each for a marker string, so
 * that parsing can go on past them. MarkLargeNumbers walks the text once to note where they stand,
 * then copies it with the markers in place. A marker holds an index into the returned list, so
 * MarkedNumber must be given that same list to find the number again.
 */
#include "engine/data/JsonLargeNumbers.h"

#include <cmath>
#include <cstdlib>

namespace engine::data_detail {
namespace {

// A string no content writes: a NUL, then the number's index in the list.
constexpr std::string_view kMark = "\\u0000#";
// The mark as it reads after parsing, when the escape in kMark has become one NUL character.
constexpr char kMarkValue[] = {'\0', '#'};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// strtod says infinity for anything beyond a double; only a token with an exponent or hundreds of digits can be.
bool TooLarge(std::string_view token) {
  const bool exponent = token.find_first_of("eE") != std::string_view::npos;
  // The largest double is about 1.8e308, which takes 309 digits, so a shorter plain number cannot
  // overflow and needs no copy.
  if (!exponent && token.size() < 300) return false;
  const std::string copy(token);
  return std::isinf(std::strtod(copy.c_str(), nullptr));
}

struct Found {
  std::size_t begin, size;
};

}  // namespace

std::optional<MarkedText> MarkLargeNumbers(std::string_view text, bool allowComments) {
  std::vector<Found> found;
  std::vector<LargeNumber> numbers;
  const std::size_t n = text.size();
  int line = 1;
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '"') {
      // Strings are stepped over whole, so digits inside them are never marked; skipping the
      // character after a backslash keeps an escaped quote from ending the string early.
      for (++i; i < n && text[i] != '"'; ++i) {
        if (text[i] == '\\')
          ++i;
        else if (text[i] == '\n')
          ++line;
      }
      ++i;
    } else if (allowComments && c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (allowComments && c == '/' && i + 1 < n && text[i + 1] == '*') {
      for (i += 2; i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'); ++i)
        if (text[i] == '\n') ++line;
      i += 2;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t begin = i;
      while (i < n && IsNumberChar(text[i])) ++i;
      const std::string_view token = text.substr(begin, i - begin);
      if (TooLarge(token)) {
        found.push_back({begin, token.size()});
        numbers.push_back({std::string(token), line});
      }
    } else {
      ++i;
    }
  }
  if (found.empty()) return std::nullopt;
  MarkedText marked;
  std::size_t copied = 0;
  for (std::size_t k = 0; k < found.size(); ++k) {
    marked.text.append(text.substr(copied, found[k].begin - copied));
    marked.text += '"';
    marked.text += kMark;
    marked.text += std::to_string(k);
    marked.text += '"';
    copied = found[k].begin + found[k].size;
  }
  marked.text.append(text.substr(copied));
  marked.numbers = std::move(numbers);
  return marked;
}

const LargeNumber* MarkedNumber(std::string_view value, const std::vector<LargeNumber>& numbers) {
  if (numbers.empty() || value.size() < 3 || value.substr(0, 2) != std::string_view(kMarkValue, 2)) return nullptr;
  std::size_t index = 0;
  for (char c : value.substr(2)) {
    if (c < '0' || c > '9') return nullptr;
    index = index * 10 + static_cast<std::size_t>(c - '0');
    // Checked after each digit, so the index cannot overflow: with two numbers listed, "12" passes
    // at 1 and is rejected at 12.
    if (index >= numbers.size()) return nullptr;
  }
  return &numbers[index];
}

}  // namespace engine::data_detail
