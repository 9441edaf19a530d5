#pragma once
// Small scenes for the physics tests: bodies and volumes made in a line of code, and a recorder component that
// writes every trigger hook it hears as "<receiver> <enter|stay|exit> <other collider's node>".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/kit/WorldFixture.h"

namespace physicstest {

using engine::Vec3;

class TriggerRecorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, engine::Collider& other) {
    if (log != nullptr) log->push_back(GetNode().GetName() + " " + what + " " + other.GetNode().GetName());
  }
};

// Runs a call once, in the Update stage of the next frame (after that frame's physics step).
class RunInUpdate : public engine::Component {
 public:
  std::function<void()> call;
  void Update() override {
    if (!call) return;
    auto once = std::move(call);
    call = nullptr;
    once();
  }
};

class PhysicsScene : public testkit::WorldFixture {
 protected:
  engine::PhysicsWorld& Physics() { return World().GetSystem<engine::PhysicsWorld>(); }

  engine::SceneNode& Node(std::string name, const Vec3& position, engine::SceneNode* parent = nullptr) {
    engine::SceneNode& n = CreateNode(std::move(name), parent);
    n.SetPosition(position);
    n.AddComponent<TriggerRecorder>().log = &log;
    return n;
  }
  // A dynamic body with a solid sphere.
  engine::SceneNode& Ball(std::string name, const Vec3& position, float radius = 0.5f) {
    engine::SceneNode& n = Node(std::move(name), position);
    n.AddComponent<engine::PhysicsBody>();
    n.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return n;
  }
  engine::SceneNode& Box(std::string name, const Vec3& position, const Vec3& size, bool trigger) {
    engine::SceneNode& n = Node(std::move(name), position);
    auto& box = n.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return n;
  }
  static engine::PhysicsBody& BodyOf(engine::SceneNode& n) { return *n.GetComponent<engine::PhysicsBody>(); }
  static engine::Collider& ColliderOf(engine::SceneNode& n) { return *n.GetComponent<engine::Collider>(); }

  // Runs `call` in the Update of the next frame.
  void InNextUpdate(std::function<void()> call) {
    if (updater_ == nullptr) updater_ = &CreateNode("updater").AddComponent<RunInUpdate>();
    updater_->call = std::move(call);
  }

  // Steps one physics step per frame and returns what was heard, each line prefixed with its step number.
  std::vector<std::string> Steps(int count) {
    std::vector<std::string> heard;
    for (int i = 0; i < count; ++i) {
      log.clear();
      StepPhysicsSteps(1);
      ++stepNumber_;
      for (auto& line : log) heard.push_back(std::to_string(stepNumber_) + ": " + line);
    }
    log.clear();
    return heard;
  }

  std::vector<std::string> log;

 private:
  RunInUpdate* updater_ = nullptr;
  int stepNumber_ = 0;
};

}  // namespace physicstest
