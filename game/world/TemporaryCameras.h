#pragma once
// Temporary virtual cameras: the focus manager and the camera zones take over the view with copies of the
// virtual camera the main camera shows at that moment, so a copy keeps that camera's lens and follow
// settings, and hand the view back by dropping the copy's priority to 0 and destroying it once the blend
// back has surely finished (twice the blend time). The copy's node sits beside the original's; the scene
// owns it, callers keep a Ref.
#include <string>
#include <string_view>

#include "engine/camera/CameraBlend.h"
#include "game/world/ShotFraming.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
class World;
}  // namespace engine

namespace isles::TemporaryCameras {

// The brain on the main camera's node, else any brain in the world; null when there is none.
engine::CameraBrain* FindMainBrain(engine::World& world);
// The camera the brain shows or blends to; before the brain's first step, the one it is about to show.
engine::VirtualCamera* FindActiveVirtualCamera(engine::World& world);
// The main camera's brain blends with `blend` from now on (a warning when there is no brain).
void SetDefaultBlend(engine::World& world, const engine::CameraBlendDefinition& blend);

// A copy of the active virtual camera named `name`, looking along the local angles (rotateX, rotateY, 0),
// with the framing follower's distance set to `distance` when it has one (kept when `distance` is 0 or less).
// Null, with a warning naming `requester`, when no virtual camera is active.
engine::VirtualCamera* CopyActive(engine::World& world, std::string name, float distance, float rotateX,
                                  float rotateY, std::string_view requester);

// The angles a copy looking along (rotateX, rotateY) frames with: the copy's lens, the screen's aspect and its
// follower's tracked offset, for FrameShot.
ShotAngles AnglesOf(const engine::VirtualCamera& camera, float rotateX, float rotateY);

// Priority 0 now, so the view goes back to the previous camera; the node goes after 2 × `blendTime`
// seconds (at the end of this frame when that is 0).
void Release(engine::VirtualCamera& camera, float blendTime);

}  // namespace isles::TemporaryCameras
