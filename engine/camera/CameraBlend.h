#pragma once
// How the brain moves from one virtual camera to the next: a cut, or a blend of some seconds along a
// curve. A per-pair override (from one camera's name to another's, "*" for any camera) replaces the brain's
// default blend for that pair.
#include <cstdint>
#include <string>

namespace engine {

enum class CameraBlendStyle : std::uint8_t { Cut, EaseInOut, Linear };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float duration = 2.0f;  // seconds; a cut takes none whatever this says

  // The seconds the blend takes: 0 for a cut.
  float BlendTime() const;
  // How much of the incoming camera shows after `progress` (0 ... 1) of the blend.
  float Weight(float progress) const;

  friend bool operator==(const CameraBlendDefinition&, const CameraBlendDefinition&) = default;
};

struct CameraBlendOverride {
  static constexpr const char* kAnyCamera = "*";
  std::string from = kAnyCamera;  // virtual camera node names
  std::string to = kAnyCamera;
  CameraBlendDefinition blend;
};

}  // namespace engine
