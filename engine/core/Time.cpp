/*
 * Static accessors over the TimeState held by the current world, so whichever world is current at
 * the call decides whose clock is read or changed.
 */
#include "engine/core/Time.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

TimeState& Time::State() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "time read with no world alive");
  return world->GetTime();
}

float Time::DeltaTime() {
  const TimeState& t = State();
  // In a 0.016 s frame at scale 1, Update reads 0.016 while FixedUpdate reads 0.02.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0: this setter can stop scaled time but not reverse it.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::Now() { return State().time; }
double Time::UnscaledNow() { return State().unscaledTime; }
std::uint64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
