#pragma once
// Frame time of the current world, in seconds. Inside FixedUpdate and the physics step, DeltaTime() is the
// fixed step. Reading time with no world alive is a programming error.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0.0;          // scaled seconds since the world started
  double unscaledTime = 0.0;  // real (or fixed-step) seconds since the world started
  double fixedTime = 0.0;     // scaled time of the last fixed step
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a frame adds at most this much scaled time of fixed steps
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double Now();  // scaled
  static double UnscaledNow();
  static std::uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

 private:
  static TimeState& State();
};

}  // namespace engine
