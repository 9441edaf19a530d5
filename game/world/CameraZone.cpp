/*
 * Entering gives the zone a temporary copy of the active camera and puts the zone at the end of
 * the shared `history`, whose length sets that camera's priority. Leaving starts a routine that
 * waits, takes the zone out of `history` and only then gives the camera up. Both trigger hooks
 * stop the running routine first, so an enter and an exit sequence of one zone do not overlap.
 */
#include "game/world/CameraZone.h"

#include <algorithm>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/TemporaryCameras.h"

namespace isles {

std::vector<engine::Ref<CameraZone>> CameraZone::history;

namespace {
constexpr const char* kPlayerTag = "Player";

const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { CameraZone::history.clear(); });
  return true;
}();
}  // namespace

bool CameraZone::IsInHistory() const {
  return std::any_of(history.begin(), history.end(),
                     [this](const engine::Ref<CameraZone>& zone) { return zone.GetObjectId() == GetObjectId(); });
}

void CameraZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  // This also cancels a pending exit. Before Release has run, the zone is still in `history` and
  // keeps its camera; during the blend back it is already out, so a new copy is made.
  StopAllRoutines();
  // A zone destroyed while the player was inside leaves a dead entry; it no longer counts.
  std::erase_if(history, [](const engine::Ref<CameraZone>& zone) { return !zone; });

  // Coming back while leaving keeps the camera (unless something destroyed it meanwhile).
  const bool keepCamera = IsInHistory() && vcamNew;
  // Must come after `keepCamera` is worked out, since it makes IsInHistory false. Erasing and then
  // appending moves a returning zone to the end without listing it twice.
  std::erase(history, engine::Ref<CameraZone>(this));
  if (!keepCamera) {
    engine::World& world = *GetWorld();
    vcamNew = TemporaryCameras::CopyActive(world, "vcam_" + std::to_string(history.size()), distance, rotateX,
                                           rotateY, "CameraZone '" + GetNode().GetName() + "'");
    TemporaryCameras::SetDefaultBlend(world, blendDefinition);
  }
  history.emplace_back(this);
  // The count includes this zone, so this follows the append: the first zone gets 10 + 1 = 11, a
  // second one 12.
  if (engine::VirtualCamera* camera = vcamNew.Get())
    camera->SetPriority(static_cast<int>(history.size()) + kBasePriority);
  StartRoutine(EnterRoutine());
}

void CameraZone::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  StopAllRoutines();
  // ExitRoutine measures the distance to this node, so it is set before the routine starts.
  leaving_ = &other.GetNode();
  StartRoutine(ExitRoutine());
}

engine::Routine CameraZone::EnterRoutine() {
  OnEnterStart.Invoke(GetNode().GetName());
  co_await engine::Wait::Seconds(blendDefinition.BlendTime());
  OnEnterEnd.Invoke(GetNode().GetName());
}

// Passing the margin on one axis is enough, and height is ignored. With a box from x = 0 to 10 and
// a margin of 2, x = 12 is not yet beyond but 12.1 is. Without a collider the answer is true, so
// the exit cannot wait forever.
bool CameraZone::Beyond(const engine::SceneNode& player) const {
  const engine::Collider* volume = GetNode().GetComponent<engine::Collider>();
  if (volume == nullptr) return true;
  const engine::Aabb box = volume->GetBounds();
  const engine::Vec3 at = player.GetPosition();
  return at.x < box.min.x - exitMargin || at.x > box.max.x + exitMargin || at.z < box.min.z - exitMargin ||
         at.z > box.max.z + exitMargin;
}

engine::Routine CameraZone::ExitRoutine() {
  OnExitStart.Invoke(GetNode().GetName());
  // Coming back in before this ends stops the routine (the enter hook), keeping the camera.
  if (exitMargin > 0.0f) co_await engine::Wait::Until([this] { return !leaving_ || Beyond(*leaving_); });
  if (waitDuration > 0.0f) co_await engine::Wait::Seconds(waitDuration);
  Release();
  co_await engine::Wait::Seconds(blendDefinition.BlendTime());
  OnExitEnd.Invoke(GetNode().GetName());
}

void CameraZone::Release() {
  // The blend is set before the camera goes, because another zone may have set its own since.
  // `vcamNew` is not cleared here, which is why OnTriggerEnter also asks IsInHistory before
  // reusing it.
  TemporaryCameras::SetDefaultBlend(*GetWorld(), blendDefinition);
  std::erase(history, engine::Ref<CameraZone>(this));
  if (engine::VirtualCamera* camera = vcamNew.Get()) TemporaryCameras::Release(*camera, blendDefinition.BlendTime());
}

void CameraZone::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CameraZone>("CameraZone")
      .Field("rotateX", &CameraZone::rotateX)
      .Field("rotateY", &CameraZone::rotateY)
      .Field("distance", &CameraZone::distance)
      .Field("waitDuration", &CameraZone::waitDuration)
      .Field("exitMargin", &CameraZone::exitMargin)
      .Field("blendDefinition", &CameraZone::blendDefinition)
      .Field("OnEnterStart", &CameraZone::OnEnterStart)
      .Field("OnEnterEnd", &CameraZone::OnEnterEnd)
      .Field("OnExitStart", &CameraZone::OnExitStart)
      .Field("OnExitEnd", &CameraZone::OnExitEnd);
}

}  // namespace isles
