/*
 * Runs particle effects and trails through the simulator and the recorder without drawing
 * anything. A test sets up a component on a world node, steps the world's clock, then calls
 * Simulate or DrawTrails, which hand the render world's current effects or trails to the code
 * under test. Stepping alone changes no counts: they are read after one of those two calls. The
 * simulator and recorder keep their state between calls, so each test builds up a history in them,
 * starting from a new fixture.
 */
#include <gtest/gtest.h>

#include "app/frontend/ParticleSimulator.h"
#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/SpriteStream.h"
#include "app/frontend/TrailRecorder.h"
#include "engine/core/SceneNode.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Trail.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec3;

class EffectsTest : public testkit::WorldFixture {
 protected:
  // With emissionRate at zero, particles come only from the burstCount a test sets afterwards,
  // which keeps the expected counts exact. Tests change the other fields before their first
  // StepFrame.
  engine::ParticleEffect& Effect(const char* name = "Puff") {
    engine::SceneNode& node = CreateNode(name);
    auto& effect = node.AddComponent<engine::ParticleEffect>();
    effect.emissionRate = 0.0f;
    effect.startLifetime = 1.0f;
    effect.startSpeed = 2.0f;
    return effect;
  }
  // The list is cleared before each update, so the returned size is the number of particles alive
  // now, not a running total.
  std::size_t Simulate() {
    billboards.clear();
    particles.Update(World().GetSystem<engine::RenderWorld>().Effects(), atlas, billboards);
    return billboards.size();
  }
  void DrawTrails() {
    stream.Clear();
    trails.Update(World().GetSystem<engine::RenderWorld>().Trails(), World().GetTime().time, Vec3(0, 10, -10), atlas,
                  stream);
  }

  static isles::SpriteAtlas& Atlas() {
    static isles::SpriteAtlas atlas;  // painting it takes a while; every test can share one
    return atlas;
  }

  isles::SpriteAtlas& atlas = Atlas();
  isles::ParticleSimulator particles;
  isles::TrailRecorder trails;
  std::vector<isles::Billboard> billboards;
  isles::SpriteStream stream;
};

// With a lifetime of 1 s, the checks at about 0.5 s and 1.1 s fall on either side of the
// particles' death.
TEST_F(EffectsTest, APlayedEffectBurstsOnceAndItsParticlesDieAfterTheirLifetime) {
  auto& effect = Effect();
  effect.burstCount = 8;
  StepFrame();
  EXPECT_EQ(Simulate(), 8u);
  StepSeconds(0.5);
  EXPECT_EQ(Simulate(), 8u) << "no second burst within the cycle";
  StepSeconds(0.6);
  EXPECT_EQ(Simulate(), 0u);
}

// The 0.3 s lifetime is shorter than the 0.5 s cycle, so the count falls back to zero before the
// next burst and every burst shows up as a rise.
TEST_F(EffectsTest, ALoopingEffectBurstsEveryCycle) {
  auto& effect = Effect();
  effect.burstCount = 5;
  effect.looping = true;
  effect.duration = 0.5f;
  effect.startLifetime = 0.3f;
  int bursts = 0;
  std::size_t last = 0;
  for (int frame = 0; frame < 96; ++frame) {  // 1.6 s
    StepFrame();
    const std::size_t now = Simulate();
    if (now > last) ++bursts;
    last = now;
  }
  EXPECT_EQ(bursts, 4) << "at 0, 0.5, 1.0 and 1.5 s";
}

// Sixty frames make one second, so 30 particles are due. The 10 s lifetime keeps early ones from
// dying during the count, and the tolerance of one allows for a particle due right at the end.
TEST_F(EffectsTest, TheSteadyRateEmitsItsCountPerSecond) {
  auto& effect = Effect();
  effect.emissionRate = 30.0f;
  effect.duration = 5.0f;
  effect.startLifetime = 10.0f;
  for (int frame = 0; frame < 60; ++frame) {
    StepFrame();
    Simulate();
  }
  EXPECT_NEAR(static_cast<double>(billboards.size()), 30.0, 1.0);
}

// The particles are only a frame or two old against a 1 s lifetime, so age cannot explain the
// zero. It also shows that clearing does not set off the burst again.
TEST_F(EffectsTest, ClearingAnEffectDropsItsParticles) {
  auto& effect = Effect();
  effect.burstCount = 6;
  StepFrame();
  ASSERT_EQ(Simulate(), 6u);
  effect.Clear();
  StepFrame();
  EXPECT_EQ(Simulate(), 0u);
}

TEST_F(EffectsTest, WorldSpaceParticlesStayBehindWhenTheNodeMovesAndLocalOnesFollow) {
  auto& world = Effect("World");
  world.burstCount = 1;
  world.startSpeed = 0.0f;
  auto& local = Effect("Local");
  local.burstCount = 1;
  local.startSpeed = 0.0f;
  local.shapeRadius = 0.0f;
  world.shapeRadius = 0.0f;
  local.worldSpace = false;
  StepFrame();
  Simulate();
  world.GetNode().SetPosition({5, 0, 0});
  local.GetNode().SetPosition({5, 0, 0});
  StepFrame();
  ASSERT_EQ(Simulate(), 2u);
  std::vector<float> xs = {billboards[0].center.x, billboards[1].center.x};
  // Sorting makes the check independent of which effect's billboard comes first. Zero speed and
  // zero radius put both particles exactly on their nodes, so x is 0 for the one left behind and 5
  // for the follower.
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 0.0f, 1e-4f);
  EXPECT_NEAR(xs[1], 5.0f, 1e-4f);
}

TEST_F(EffectsTest, ParticlesTakeTheirColourAndSizeOverTheirLife) {
  auto& effect = Effect();
  effect.burstCount = 1;
  effect.startColor = {1, 0, 0, 1};
  effect.endColor = {0, 0, 1, 0};
  effect.startSize = 2.0f;
  effect.endSizeFactor = 0.5f;
  StepFrame();
  Simulate();
  StepSeconds(0.5);
  // Halfway through the 1 s life red has gone from 1 to 0.5 and blue from 0 to 0.5. The size
  // factor is midway between 1 and 0.5, so 2.0 * 0.75 = 1.5.
  ASSERT_EQ(Simulate(), 1u);
  EXPECT_NEAR(billboards[0].color.r, 0.5f, 0.05f);
  EXPECT_NEAR(billboards[0].color.b, 0.5f, 0.05f);
  EXPECT_NEAR(billboards[0].size, 1.5f, 0.05f);
}

TEST_F(EffectsTest, AnEffectThatGoesAwayLeavesNoState) {
  auto& effect = Effect();
  effect.burstCount = 3;
  StepFrame();
  Simulate();
  EXPECT_EQ(particles.EffectCount(), 1u);
  World().Destroy(effect.GetNode());
  StepFrame();
  // The simulator is not told about the destroyed node. It can drop the state only in an update
  // whose effect list no longer holds the effect.
  Simulate();
  EXPECT_EQ(particles.EffectCount(), 0u);
}

TEST_F(EffectsTest, ATrailRecordsWhereItsNodeWentAndForgetsOldPoints) {
  engine::SceneNode& node = CreateNode("Axe");
  auto& trail = node.AddComponent<engine::Trail>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  // Steps of 0.2 m stay under the 0.5 m minimum until the third, at 0.6 m, so every third position
  // is kept. Ten frames last about 0.17 s, too short for a point to reach the 0.5 s limit.
  for (int i = 0; i < 10; ++i) {
    node.SetPosition({0.2f * i, 0, 0});  // 1.8 m in steps of 0.2
    StepFrame();
    DrawTrails();
  }
  EXPECT_EQ(trails.PointCount(trail), 4u) << "points at 0, 0.6, 1.2 and 1.8 m";
  EXPECT_FALSE(stream.Empty());

  StepSeconds(0.6);
  DrawTrails();
  EXPECT_EQ(trails.PointCount(trail), 1u) << "only the point made again where the node stands";
}

TEST_F(EffectsTest, ClearingOrStoppingATrail) {
  engine::SceneNode& node = CreateNode("Axe");
  auto& trail = node.AddComponent<engine::Trail>();
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 5; ++i) {
    node.SetPosition({float(i), 0, 0});
    StepFrame();
    DrawTrails();
  }
  ASSERT_EQ(trails.PointCount(trail), 5u);
  trail.Clear();
  // Clear empties the trail, and this update then records the node's present position, hence one
  // point and not zero.
  DrawTrails();
  EXPECT_EQ(trails.PointCount(trail), 1u);

  trail.Stop();
  // The jump from 4 to 9 is far beyond the 0.1 minimum distance, so a running trail would have
  // added a point.
  node.SetPosition({9, 0, 0});
  DrawTrails();
  EXPECT_EQ(trails.PointCount(trail), 1u) << "a stopped trail records nothing";
}

}  // namespace
