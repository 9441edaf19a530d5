/*
 * Drives particle effects and trails through a test world frame by frame and checks the state they
 * report in between. Effect() builds a silent effect with 1 s of emission and 0.5 s of particle
 * life; a test then changes settings, calls Play and steps time with Frames. Since a frame is 0.25
 * s, emission spans four frames and the last particles are gone two frames later.
 */
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::ParticleEffect;
using engine::Trail;

class EffectsTest : public testkit::WorldFixture {
 protected:
  // A quarter second is exact in binary floating point, so four of them make exactly 1 s.
  void Frames(int count) { StepFrames(count, 0.25f); }
  ParticleEffect& Effect(const char* name, engine::SceneNode* parent = nullptr) {
    auto& node = CreateNode(name, parent);
    // Adding the component to an active node would start it at once, so the node stays inactive
    // until playOnAwake is off.
    node.SetActive(false);
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.playOnAwake = false;
    effect.duration = 1.0f;
    effect.startLifetime = 0.5f;
    node.SetActive(true);
    return effect;
  }
};

TEST_F(EffectsTest, AnEffectEmitsForItsDurationThenItsParticlesLiveOut) {
  ParticleEffect& burst = Effect("Burst");
  burst.Play();
  EXPECT_TRUE(burst.IsPlaying());
  Frames(3);
  EXPECT_TRUE(burst.IsEmitting());
  Frames(1);  // 1 s: emission is over
  EXPECT_FALSE(burst.IsPlaying());
  EXPECT_TRUE(burst.IsAlive());
  Frames(2);
  EXPECT_FALSE(burst.IsAlive());
}

TEST_F(EffectsTest, ALoopingEffectPlaysUntilStoppedAndClearDropsItsParticles) {
  ParticleEffect& smoke = Effect("Smoke");
  smoke.looping = true;
  smoke.Play();
  Frames(20);
  EXPECT_TRUE(smoke.IsPlaying());

  smoke.Stop();
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_TRUE(smoke.IsAlive());
  const auto generation = smoke.GetPlayGeneration();
  smoke.Clear();
  EXPECT_FALSE(smoke.IsAlive());
  EXPECT_NE(smoke.GetPlayGeneration(), generation);
}

TEST_F(EffectsTest, StartDelayHoldsEmissionBack) {
  ParticleEffect& late = Effect("Late");
  late.startDelay = 0.5f;
  late.Play();
  // The checks fall at 0.25, 0.75 and 1.75 s: before the 0.5 s delay ends, inside emission, and
  // past its end at 0.5 + 1.0 = 1.5 s.
  Frames(1);
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_FALSE(late.IsEmitting());
  Frames(2);
  EXPECT_TRUE(late.IsEmitting());
  Frames(4);
  EXPECT_FALSE(late.IsPlaying());
}

TEST_F(EffectsTest, PlayAndStopReachTheEffectsBelow) {
  ParticleEffect& root = Effect("Root");
  ParticleEffect& child = Effect("Sparks", &root.GetNode());
  ParticleEffect& hidden = Effect("Hidden", &root.GetNode());
  hidden.GetNode().SetActive(false);

  root.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_FALSE(hidden.IsPlaying());
  root.Stop(true, true);
  EXPECT_FALSE(child.IsAlive());

  root.Play(false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
}

TEST_F(EffectsTest, DeactivationStopsAnEffectAndPlayOnAwakeRestartsIt) {
  auto& node = CreateNode("Blast");
  auto& blast = node.AddComponent<ParticleEffect>();
  EXPECT_TRUE(blast.IsPlaying());  // playOnAwake
  // Moves the time off zero, so the last check can tell a restart from a resume.
  Frames(1);
  node.SetActive(false);
  EXPECT_FALSE(blast.IsAlive());
  node.SetActive(true);
  EXPECT_TRUE(blast.IsPlaying());
  EXPECT_FLOAT_EQ(blast.GetTime(), 0.0f);
}

TEST_F(EffectsTest, ATrailStartsFreshEachTimeItsNodeIsShown) {
  auto& node = CreateNode("AxeTrail");
  auto& trail = node.AddComponent<Trail>();
  EXPECT_TRUE(trail.IsPlaying());
  const auto generation = trail.GetClearGeneration();
  node.SetActive(false);
  EXPECT_FALSE(trail.IsPlaying());
  node.SetActive(true);
  EXPECT_NE(trail.GetClearGeneration(), generation);
  trail.Stop();
  EXPECT_FALSE(trail.IsPlaying());
  // A stopped trail stays listed while its node is active.
  EXPECT_EQ(World().GetSystem<engine::RenderWorld>().Trails().size(), 1u);
}

}  // namespace
