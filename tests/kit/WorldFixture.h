#pragma once
// WorldFixture: a fresh world per test, stepped with a fixed frame time, with an in-memory prefs store
// installed (it survives RestartWorld, like a save survives a relaunch), the log captured and failed engine
// assertions turned into test failures (AssertionFailure exceptions).
//
//   TEST_F(WorldFixture, ...) { auto& n = CreateNode("a"); n.AddComponent<Foo>(); StepFrames(3); ... }
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "tests/kit/LogCapture.h"

namespace testkit {

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  WorldFixture();
  ~WorldFixture() override;

  engine::World& World() { return *world_; }
  engine::SceneNode& CreateNode(std::string name, engine::SceneNode* parent = nullptr) {
    return world_->CreateNode(std::move(name), parent);
  }

  void StepFrame(float dt = kFrameTime) { world_->Tick(dt); }
  void StepFrames(int frames, float dt = kFrameTime);
  // Frames of `dt` until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, float dt = kFrameTime);
  // Frames of exactly one fixed step each.
  void StepPhysicsSteps(int steps);

  // Ends the current world and starts a new one (the same process, as a relaunch would).
  void RestartWorld();

  LogCapture& Log() { return log_; }
  engine::MemoryPrefsStore& Prefs() { return prefs_; }

 private:
  void StartWorld();

  LogCapture log_;
  engine::MemoryPrefsStore prefs_;
  engine::AssertHandler previousHandler_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testkit
