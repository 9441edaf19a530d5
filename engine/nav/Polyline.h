#pragma once
// A chain of straight segments measured by distance along it, and the sampling that turns a Catmull-Rom
// spline into one. Plain data; PathCurve builds its world-space curve from these.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Polyline {
 public:
  // Reuses the storage of earlier points.
  void Assign(std::span<const Vec3> points);

  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  std::span<const Vec3> Points() const { return points_; }
  // Distances are clamped to [0, Length()]. Without points: the origin.
  Vec3 PointAt(float distance) const;
  // Unit direction of the segment that starts at or contains `distance` (the last segment at the end);
  // zero-length segments are skipped. +z when the polyline has no length.
  Vec3 DirectionAt(float distance) const;

 private:
  std::size_t SegmentAt(float distance) const;  // index of the segment's first point

  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // distance from the first point to each point
};

// A centripetal Catmull-Rom spline through `control` (passing through every control point, ends included),
// as `samplesPerSegment` straight pieces per control span. Clears and fills `out`.
void SampleCatmullRom(std::span<const Vec3> control, int samplesPerSegment, std::vector<Vec3>& out);

}  // namespace engine
