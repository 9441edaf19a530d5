#pragma once
// An RGBA colour, each channel 0..1 (linear, not premultiplied). White by default.
namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
