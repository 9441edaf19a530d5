#include "tests/kit/WorldFixture.h"

namespace testkit {

WorldFixture::WorldFixture()
    : previousHandler_(engine::SetAssertHandler(&engine::ThrowingAssertHandler)),
      world_(std::make_unique<engine::World>()) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

WorldFixture::~WorldFixture() {
  world_.reset();
  engine::SetAssertHandler(previousHandler_);
}

void WorldFixture::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world_->Tick(dt);
}

void WorldFixture::StepSeconds(double seconds, float dt) {
  const double end = world_->GetTime().unscaledTime + seconds - 1e-9;
  while (world_->GetTime().unscaledTime < end) world_->Tick(dt);
}

void WorldFixture::StepPhysicsSteps(int steps) {
  for (int i = 0; i < steps; ++i) world_->Tick(world_->GetTime().fixedDeltaTime);
}

void WorldFixture::RestartWorld() {
  world_.reset();
  world_ = std::make_unique<engine::World>();
}

}  // namespace testkit
