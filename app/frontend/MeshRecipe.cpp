/*
 * Splits a mesh name into a kind and key/value entries, then converts the values when a builder
 * asks for them. Parse fails only on a malformed structure; a bad value is noted in problems_ and
 * the getter carries on with a fallback or without that list. Reading a key also marks it as used,
 * so Problems gives a true answer only after the builder has made all its reads.
 */
#include "app/frontend/MeshRecipe.h"

#include <charconv>

namespace isles {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The whole
// text must be consumed: "12.5m" is refused, as are empty and out-of-range values.
std::optional<float> ParseFloat(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<MeshRecipe> MeshRecipe::Parse(std::string_view name, std::string& error) {
  const std::size_t colon = name.find(':');
  MeshRecipe recipe;
  // Without a colon this takes the whole name, so a bare "Foam" is a valid recipe that leaves
  // every key at its fallback.
  recipe.kind_ = std::string(Trim(name.substr(0, colon)));
  if (recipe.kind_.empty()) {
    error = "mesh name '" + std::string(name) + "' names no kind (expected \"Kind:key=value,...\")";
    return std::nullopt;
  }
  if (colon == std::string_view::npos) return recipe;
  std::string_view rest = name.substr(colon + 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Skipping empty items lets a trailing or doubled comma pass.
    if (item.empty()) continue;
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos || Trim(item.substr(0, equals)).empty()) {
      error = "mesh name '" + std::string(name) + "': '" + std::string(item) + "' is not key=value";
      return std::nullopt;
    }
    recipe.entries_.push_back(
        {std::string(Trim(item.substr(0, equals))), std::string(Trim(item.substr(equals + 1)))});
  }
  return recipe;
}

// Marks every occurrence as used and returns the last, so "radius=5,radius=8" reads as 8. Null
// when the key is absent.
MeshRecipe::Entry* MeshRecipe::Find(std::string_view key) {
  Entry* found = nullptr;
  for (Entry& e : entries_) {
    if (e.key != key) continue;
    e.used = true;
    found = &e;
  }
  return found;
}

float MeshRecipe::Number(std::string_view key, float fallback) {
  const Entry* e = Find(key);
  if (e == nullptr) return fallback;
  if (const std::optional<float> value = ParseFloat(e->value)) return *value;
  problems_ += "'" + e->key + "=" + e->value + "' is not a number; ";
  return fallback;
}

std::vector<std::vector<float>> MeshRecipe::Lists(std::string_view key) {
  std::vector<std::vector<float>> lists;
  // Called only to mark the entries as used; otherwise Problems would report them as unknown.
  Find(key);
  for (const Entry& e : entries_) {
    if (e.key != key) continue;
    std::vector<float>& list = lists.emplace_back();
    std::string_view rest = e.value;
    while (true) {
      const std::size_t slash = rest.find('/');
      if (const std::optional<float> value = ParseFloat(rest.substr(0, slash))) {
        list.push_back(*value);
      } else {
        problems_ += "'" + e.key + "=" + e.value + "' is not a list of numbers; ";
        // One bad number drops its whole list, so "40/x/2" leaves no half-read entry; later
        // occurrences are still read.
        lists.pop_back();
        break;
      }
      if (slash == std::string_view::npos) break;
      rest = rest.substr(slash + 1);
    }
  }
  return lists;
}

engine::Vec4 MeshRecipe::Colour(std::string_view key, engine::Vec4 fallback) {
  const Entry* e = Find(key);
  if (e == nullptr) return fallback;
  const std::string& v = e->value;
  int digits[6] = {};
  bool ok = v.size() == 7 && v[0] == '#';
  // Stops at the first bad digit; the digits are used only if all six are valid.
  for (int i = 0; ok && i < 6; ++i) ok = (digits[i] = HexDigit(v[1 + i])) >= 0;
  if (!ok) {
    problems_ += "'" + e->key + "=" + v + "' is not a #rrggbb colour; ";
    return fallback;
  }
  // Two hex digits make one channel: "73" is 7 * 16 + 3 = 115, or about 0.45.
  auto channel = [&](int i) { return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
  return engine::Vec4(channel(0), channel(1), channel(2), 1.0f);
}

std::string MeshRecipe::Problems() const {
  std::string problems = problems_;
  for (const Entry& e : entries_)
    if (!e.used) problems += "unknown key '" + e.key + "' for a " + kind_ + "; ";
  // Cuts the "; " that ends the last message.
  if (problems.size() >= 2) problems.resize(problems.size() - 2);
  return problems;
}

}  // namespace isles
