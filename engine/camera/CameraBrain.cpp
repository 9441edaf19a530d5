/*
 * Takes the highest-priority virtual camera at each update and writes its state, or a blend
 * towards it, to the brain's node and the Camera on it. ManualUpdate drives this: it notices a
 * change of camera, has StartBlend choose between a cut and a blend, evaluates the states and
 * applies the result. output_ keeps the last picture, from which a new blend can start. With no
 * live camera nothing is applied, so the node is left as it was.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Lower is a better match; 4 is no match.
int MatchRank(const CameraBlendOverride& o, std::string_view from, std::string_view to) {
  const bool anyFrom = o.from == CameraBlendOverride::kAnyCamera;
  const bool anyTo = o.to == CameraBlendOverride::kAnyCamera;
  if (!(anyFrom || o.from == from) || !(anyTo || o.to == to)) return 4;
  // An exact pair ranks 0, a wildcard origin 1, a wildcard target 2 and both 3, so naming the
  // incoming camera outweighs naming the outgoing one.
  return (anyFrom ? 1 : 0) + (anyTo ? 2 : 0);
}

}  // namespace

float CameraBrain::GetBlendTimeLeft() const {
  return static_cast<float>(std::max(0.0, blendDuration_ - blendElapsed_));
}

const CameraBlendDefinition& CameraBrain::FindBlend(std::string_view from, std::string_view to) const {
  const CameraBlendDefinition* found = &defaultBlend;
  int bestRank = 4;
  for (const CameraBlendOverride& o : customBlends) {
    const int rank = MatchRank(o, from, to);
    // The strict comparison lets the earlier entry win a tie, and rank 4 can never replace the
    // default blend.
    if (rank < bestRank) {
      bestRank = rank;
      found = &o.blend;
    }
  }
  return *found;
}

void CameraBrain::OnEnable() {
  live_.Reset();
  outgoing_.Reset();
  blendElapsed_ = blendDuration_ = 0.0;
  // With no output on record, the first camera after enabling cuts in whatever the blend settings
  // say.
  hasOutput_ = false;
}

void CameraBrain::LateUpdate() { ManualUpdate(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void CameraBrain::StartBlend(VirtualCamera& next) {
  const CameraBlendDefinition& blend =
      FindBlend(live_ ? std::string_view(live_->GetNode().GetName()) : std::string_view(), next.GetNode().GetName());
  const bool cut = !hasOutput_ || blend.BlendTime() <= 0.0f;
  if (cut) {
    blend_ = blend;
    outgoing_.Reset();
    blendElapsed_ = blendDuration_ = 0.0;
  } else {
    // An interrupted blend, or a camera that is gone, continues from what was on screen.
    outgoing_ = IsBlending() ? Ref<VirtualCamera>() : live_;
    // output_ still holds the last applied picture. It is the fixed starting point when no
    // outgoing camera is kept.
    still_ = output_;
    blend_ = blend;
    blendElapsed_ = 0.0;
    blendDuration_ = blend.BlendTime();
  }
  // Replaced only now, because the blend lookup and outgoing_ above both need the previous camera.
  live_ = next;
  next.ResetDamping();
}

void CameraBrain::ManualUpdate(float dt) {
  dt = std::max(0.0f, dt);
  CameraRegistry& registry = GetWorld()->GetSystem<CameraRegistry>();
  VirtualCamera* best = registry.FindHighestPriority();
  if (best != live_.Get()) {
    if (best != nullptr) {
      StartBlend(*best);
    } else {
      // hasOutput_ stays true, so a camera that appears later can blend in from the last picture
      // instead of cutting.
      live_.Reset();
      outgoing_.Reset();
      blendElapsed_ = blendDuration_ = 0.0;
    }
  }
  if (!live_) return;
  const CameraState incoming = live_->UpdateState(dt);
  if (IsBlending()) {
    // The cap makes the last step land on progress 1 exactly. Before that, 0.5 seconds into a
    // 2-second blend is progress 0.25.
    blendElapsed_ = std::min(blendDuration_, blendElapsed_ + dt);
    // The still picture tracks the outgoing camera while it lives, so the blend goes on from where it was.
    if (outgoing_) still_ = outgoing_->UpdateState(dt);
    output_ = BlendStates(still_, incoming, blend_.Weight(static_cast<float>(blendElapsed_ / blendDuration_)));
    // Once the blend is over the outgoing camera is let go, so this brain stops updating it.
    if (!IsBlending()) outgoing_.Reset();
  } else {
    output_ = incoming;
  }
  hasOutput_ = true;
  Apply();
}

void CameraBrain::Apply() {
  SceneNode& node = GetNode();
  node.SetPositionAndRotation(output_.position, output_.rotation);
  // A node without a Camera still takes the pose; only the lens values go unused.
  if (Camera* camera = node.GetComponent<Camera>()) {
    camera->fieldOfView = output_.lens.fieldOfView;
    camera->nearClipPlane = output_.lens.nearClipPlane;
    camera->farClipPlane = output_.lens.farClipPlane;
  }
}

void CameraBrain::Register(TypeRegistry& types) {
  // Goes from the enum to the records to the component, so each type comes after those its fields
  // use.
  types.EnumType<CameraBlendStyle>("CameraBlendStyle")
      .Value("Cut", CameraBlendStyle::Cut)
      .Value("EaseInOut", CameraBlendStyle::EaseInOut)
      .Value("Linear", CameraBlendStyle::Linear);
  types.RecordType<CameraBlendDefinition>("CameraBlendDefinition")
      .Field("style", &CameraBlendDefinition::style)
      .Field("duration", &CameraBlendDefinition::duration);
  types.RecordType<CameraBlendOverride>("CameraBlendOverride")
      .Field("from", &CameraBlendOverride::from)
      .Field("to", &CameraBlendOverride::to)
      .Field("blend", &CameraBlendOverride::blend);
  types.ComponentClass<CameraBrain>("CameraBrain")
      .Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("customBlends", &CameraBrain::customBlends)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace engine
