#pragma once
// TrailRecorder: the front end's side of engine::Trail. While a trail emits, its node's world position is
// recorded whenever it has moved `minVertexDistance` from the last point; points live `time` seconds of the
// world's scaled clock. The ribbon runs from the node (newest, startWidth, startColor) to the oldest point
// (endWidth, endColor), turned to face the camera. A change of the trail's clear generation drops its points.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Trail;
}

namespace isles {

class SpriteAtlas;
class SpriteStream;

class TrailRecorder {
 public:
  static constexpr std::size_t kMaxPoints = 256;

  void Update(const std::vector<engine::Trail*>& trails, double now, const engine::Vec3& cameraPosition,
              SpriteAtlas& sprites, SpriteStream& out);

  // Recorded points of a trail (for tests); 0 when it has none.
  std::size_t PointCount(const engine::Trail& trail) const;

 private:
  struct Point {
    engine::Vec3 position;
    double time;
  };
  struct State {
    std::vector<Point> points;  // oldest first
    std::uint32_t clearGeneration = 0;
    std::uint64_t seenFrame = 0;
    std::string spriteName;
    int sprite = 0;
    bool resolved = false;
  };

  void Record(const engine::Trail& trail, State& state, double now);
  void Draw(const engine::Trail& trail, const State& state, double now, const engine::Vec3& cameraPosition,
            SpriteAtlas& sprites, SpriteStream& out) const;

  std::unordered_map<engine::ObjectId, State> states_;
  std::uint64_t frame_ = 0;
};

}  // namespace isles
