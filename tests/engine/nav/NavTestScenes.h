#pragma once
// Small baked scenes shared by the navigation tests.
#include <memory>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"

namespace navtest {

// A 20 x 20 m floor with a wall across its middle: x in [-0.5, 0.5], z in [-4, 4], 2 m high.
inline engine::NavBuildInput WallScene() {
  engine::NavBuildInput input;
  input.planes.push_back({engine::Vec3(0.0f), engine::Vec2(20.0f, 20.0f)});
  input.obstacleBoxes.push_back({engine::Vec3(0, 1, 0), engine::Vec3(0.5f, 1.0f, 4.0f)});
  return input;
}

// Two 10 x 10 m islands with 20 m of water between them: centres at x = 0 and x = 30.
inline engine::NavBuildInput TwoIslands() {
  engine::NavBuildInput input;
  input.planes.push_back({engine::Vec3(0.0f), engine::Vec2(10.0f, 10.0f)});
  input.planes.push_back({engine::Vec3(30, 0, 0), engine::Vec2(10.0f, 10.0f)});
  return input;
}

// An open 30 x 30 m floor.
inline engine::NavBuildInput OpenFloor() {
  engine::NavBuildInput input;
  input.planes.push_back({engine::Vec3(0.0f), engine::Vec2(30.0f, 30.0f)});
  return input;
}

inline std::unique_ptr<engine::NavMesh> Bake(const engine::NavBuildInput& input,
                                             const engine::NavBuildSettings& settings = {}) {
  auto mesh = engine::NavMeshBuilder::Build(input, settings);
  EXPECT_NE(mesh, nullptr) << "the test scene did not bake";
  return mesh;
}

inline float DistanceXZ(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Length of the taut string from (-5, 0, 0) to (5, 0, 0) around the end of the wall, kept `radius` clear of it.
inline float AroundWallLength(float radius) {
  const float dx = 5.0f - (0.5f + radius), dz = 4.0f + radius;
  return 2.0f * std::sqrt(dx * dx + dz * dz) + 2.0f * (0.5f + radius);
}

}  // namespace navtest
