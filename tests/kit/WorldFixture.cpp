/*
 * Sets up the engine's global state for a test, owns the world and advances it by ticks.
 */
#include "tests/kit/WorldFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFrameSystem.h"

namespace testkit {

WorldFixture::WorldFixture() : previousHandler_(engine::SetAssertHandler(&engine::ThrowingAssertHandler)) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Prefs::Use(&prefs_);
  StartWorld();
}

// The world goes first, while the prefs store and the throwing assert handler it may still use are
// installed.
WorldFixture::~WorldFixture() {
  world_.reset();
  engine::Prefs::Use(nullptr);
  engine::SetAssertHandler(previousHandler_);
}

void WorldFixture::StartWorld() {
  world_ = std::make_unique<engine::World>();
  world_->GetSystem<engine::PrefsFrameSystem>();
}

void WorldFixture::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world_->Tick(dt);
}

void WorldFixture::StepSeconds(double seconds, float dt) {
  // The small slack stops rounding in the summed frame times from costing an extra frame.
  const double end = world_->GetTime().unscaledTime + seconds - 1e-9;
  while (world_->GetTime().unscaledTime < end) world_->Tick(dt);
}

void WorldFixture::StepPhysicsSteps(int steps) {
  for (int i = 0; i < steps; ++i) world_->Tick(world_->GetTime().fixedDeltaTime);
}

void WorldFixture::RestartWorld() {
  // Without this reset the assignment in StartWorld would build the new world while the old one
  // still lives.
  world_.reset();
  StartWorld();
}

}  // namespace testkit
