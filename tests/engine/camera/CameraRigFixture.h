#pragma once
// A main camera with a brain, and helpers to place virtual cameras, for the camera tests.
#include <string>

#include "engine/camera/Cameras.h"
#include "tests/kit/WorldFixture.h"

namespace cameratest {

class CameraRigFixture : public testkit::WorldFixture {
 protected:
  CameraRigFixture() {
    mainNode = &CreateNode("Main Camera");
    mainNode->SetTag("MainCamera");
    camera = &mainNode->AddComponent<engine::Camera>();
    brain = &mainNode->AddComponent<engine::CameraBrain>();
  }
  ~CameraRigFixture() override { engine::Screen::ResetToDefaults(); }

  // A camera standing still at `position`, looking along +z.
  engine::VirtualCamera& MakeStill(const std::string& name, int priority, const engine::Vec3& position) {
    auto& node = CreateNode(name);
    node.SetPosition(position);
    auto& vcam = node.AddComponent<engine::VirtualCamera>();
    vcam.body = engine::VirtualCameraBody::None;
    vcam.SetPriority(priority);
    return vcam;
  }

  engine::Ref<engine::VirtualCamera> Active() const { return brain->GetActiveVirtualCamera(); }

  engine::SceneNode* mainNode;
  engine::Camera* camera;
  engine::CameraBrain* brain;
};

}  // namespace cameratest
