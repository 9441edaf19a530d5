#pragma once
// The cameras of one world: the enabled Camera components (for Camera::Main) and the enabled virtual
// cameras in the order the brain ranks them. Made on first use by World::GetSystem<CameraRegistry>(); the
// world owns it; cameras add and remove themselves as they are enabled and disabled. Runs at no stage.
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class VirtualCamera;
class World;

class CameraRegistry final : public WorldSystem {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  explicit CameraRegistry(World& world);
  ~CameraRegistry() override;
  CameraRegistry(const CameraRegistry&) = delete;
  CameraRegistry& operator=(const CameraRegistry&) = delete;

  // The enabled virtual camera of highest priority; among equal priorities the one enabled or given its
  // priority last. Null when none is enabled.
  VirtualCamera* FindHighestPriority() const;
  const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras_; }
  // The first enabled camera on a node tagged "MainCamera", else null.
  Camera* FindMainCamera() const;

  bool RunsAt(FrameStage) const override { return false; }
  void Step(FrameStage, float) override {}

 private:
  friend class Camera;
  friend class VirtualCamera;
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  std::uint64_t NextStamp() { return ++stamp_; }

  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<Camera*> cameras_;  // in the order they were enabled
  std::uint64_t stamp_ = 0;
};

}  // namespace engine
