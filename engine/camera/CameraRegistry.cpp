/*
 * Tracks one world's enabled cameras through pointers it does not own. Add sets a camera's back
 * pointer along with its list entry and Remove clears both. The find methods walk the lists afresh
 * on each call, so a changed priority or tag needs no re-sorting.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneNode.h"

namespace engine {

CameraRegistry::CameraRegistry(World&) {}

// A virtual camera that outlives the registry would otherwise call Remove on a dead object from
// its destructor.
CameraRegistry::~CameraRegistry() {
  for (VirtualCamera* v : virtualCameras_) v->registry_ = nullptr;
  for (Camera* c : cameras_) c->registry_ = nullptr;
}

VirtualCamera* CameraRegistry::FindHighestPriority() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : virtualCameras_) {
    // With (priority, stamp) pairs of (10, 3), (10, 5) and (5, 9) the second wins: stamps only
    // break ties.
    if (best == nullptr || v->priority_ > best->priority_ ||
        (v->priority_ == best->priority_ && v->stamp_ > best->stamp_))
      best = v;
  }
  return best;
}

Camera* CameraRegistry::FindMainCamera() const {
  for (Camera* c : cameras_) {
    if (c->GetNode().CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

void CameraRegistry::Add(VirtualCamera& camera) {
  ENGINE_ASSERT(camera.registry_ == nullptr, "virtual camera registered twice");
  camera.registry_ = this;
  camera.stamp_ = NextStamp();
  virtualCameras_.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) {
  camera.registry_ = nullptr;
  std::erase(virtualCameras_, &camera);
}

void CameraRegistry::Add(Camera& camera) {
  ENGINE_ASSERT(camera.registry_ == nullptr, "camera registered twice");
  camera.registry_ = this;
  cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
  camera.registry_ = nullptr;
  std::erase(cameras_, &camera);
}

}  // namespace engine
