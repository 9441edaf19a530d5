#pragma once
// A small camera rig for the focus and zone tests: a main camera with a brain, a follow camera on the
// player, and the player (tag "Player", a kinematic body and a small sphere, so trigger volumes see it).
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/kit/WorldFixture.h"

namespace gameworldtest {

class CameraFocusScene : public testkit::WorldFixture {
 protected:
  void SetUp() override {
    engine::SceneNode& main = CreateNode("Main Camera");
    main.SetTag("MainCamera");
    mainCamera = main.AddComponent<engine::Camera>();
    brain = main.AddComponent<engine::CameraBrain>();

    player = CreateNode("Player");
    player->SetTag("Player");
    player->SetPosition({50.0f, 0.0f, 0.0f});
    player->AddComponent<engine::PhysicsBody>().SetKinematic(true);
    player->AddComponent<engine::SphereCollider>().SetRadius(0.3f);

    engine::SceneNode& followNode = CreateNode("FollowCam");
    followCamera = followNode.AddComponent<engine::VirtualCamera>();
    followCamera->follow = player;
    followCamera->lookAt = player;
    followCamera->lens.fieldOfView = 40.0f;
    StepFrame();
  }

  // The camera the brain shows now.
  engine::VirtualCamera* Shown() const { return brain->GetActiveVirtualCamera().Get(); }

  // Moves the player and lets physics report what it entered or left.
  void MovePlayer(const engine::Vec3& to) {
    player->SetPosition(to);
    StepPhysicsSteps(1);
  }

  int CountLines(const std::string& message) {
    int count = 0;
    for (const engine::LogLine& line : Log().Lines())
      if (line.message == message) ++count;
    return count;
  }

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::CameraBrain> brain;
  engine::Ref<engine::SceneNode> player;
  engine::Ref<engine::VirtualCamera> followCamera;
};

}  // namespace gameworldtest
