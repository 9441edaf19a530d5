#pragma once
// CameraBrain: sits on the main camera's node and, every LateUpdate, shows the enabled virtual camera of
// highest priority (ties: the one enabled or given its priority last). When that camera changes, the brain
// blends from what it showed to the new camera over the blend found for the pair (a per-pair override, else
// `defaultBlend`); a cut, or the very first camera, shows the new camera at once. The brain moves its own
// node and sets the lens of a Camera on that node.
//
// Time: the frame's scaled time (unscaled with `ignoreTimeScale`). A blend counts the frame it starts in.
// The outgoing camera keeps following its target during the blend; if it goes away meanwhile, or a new
// blend interrupts one under way, the blend starts from a still picture of the last output.
#include <string_view>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeRegistry;

class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend;
  std::vector<CameraBlendOverride> customBlends;
  bool ignoreTimeScale = false;

  // The camera shown, or blended to; null when no virtual camera is enabled.
  Ref<VirtualCamera> GetActiveVirtualCamera() const { return live_; }
  bool IsBlending() const { return blendElapsed_ < blendDuration_; }
  // Seconds until the blend under way ends; 0 when none is.
  float GetBlendTimeLeft() const;
  // The blend under way (its definition as chosen when it started).
  const CameraBlendDefinition& GetActiveBlend() const { return blend_; }
  // The blend used from the camera named `from` to the one named `to`: the first exact override, else the
  // first from any camera to `to`, else from `from` to any camera, else from any to any, else `defaultBlend`.
  const CameraBlendDefinition& FindBlend(std::string_view from, std::string_view to) const;
  // What the brain showed at its last step.
  const CameraState& GetOutputState() const { return output_; }

  // One step with `dt` seconds: LateUpdate calls it with the frame's time.
  void ManualUpdate(float dt);

  void OnEnable() override;
  void LateUpdate() override;

  // This component and the blend records and enum, for files and copies.
  static void Register(TypeRegistry& types);

 private:
  void StartBlend(VirtualCamera& next);
  void Apply();

  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> outgoing_;  // null when blending from the still picture
  CameraState still_;
  CameraBlendDefinition blend_;
  double blendElapsed_ = 0.0;  // double: summing frame times in float would end blends a frame late or early
  double blendDuration_ = 0.0;
  CameraState output_;
  bool hasOutput_ = false;
};

}  // namespace engine
