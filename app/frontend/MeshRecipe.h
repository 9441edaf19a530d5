#pragma once
// MeshRecipe: the parameters of a procedurally built mesh, read from a Custom mesh renderer's `meshName`:
//   "Kind:key=value,key=value,..."
// A value is a number ("12.5"), a list of numbers joined by '/' ("40/55/2.5") or a colour ("#73c752"); a key
// may repeat (each "bulge=..." adds a headland). Builders ask for the keys they know and say which ones they
// did not use, so that a misspelt key in the content is reported instead of silently ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

class MeshRecipe {
 public:
  // Splits `name`; on a malformed name returns nothing and says why in `error`.
  static std::optional<MeshRecipe> Parse(std::string_view name, std::string& error);

  const std::string& Kind() const { return kind_; }

  // The key's number, or `fallback` when the key is absent. A present but malformed value is an error.
  float Number(std::string_view key, float fallback);
  // Every occurrence of the key, each as its '/'-separated numbers.
  std::vector<std::vector<float>> Lists(std::string_view key);
  // "#rrggbb" as a linear 0..1 colour with alpha 1.
  engine::Vec4 Colour(std::string_view key, engine::Vec4 fallback);

  // Empty when every key was read and every value parsed; otherwise what was wrong.
  std::string Problems() const;

 private:
  struct Entry {
    std::string key;
    std::string value;
    bool used = false;
  };
  Entry* Find(std::string_view key);

  std::string kind_;
  std::vector<Entry> entries_;
  std::string problems_;
};

}  // namespace isles
