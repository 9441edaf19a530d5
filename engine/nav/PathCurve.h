#pragma once
// PathCurve: a curve laid through control points in its node's local space, asked in world space for
// points and orientations at a distance along it (queues line actors up on it).
//
// Shapes: Polyline joins the points with straight segments; CatmullRom runs a centripetal Catmull-Rom
// spline through every point (no overshoot loops, passes through both ends), cut into samplesPerSegment
// straight pieces per span, so lengths and distances are those of that fine polyline. Distances are metres
// in world space, clamped to [0, GetLength()]. An orientation looks along the curve (+z forward, y up).
// The world-space curve is rebuilt on the first query after the points, the shape or the node's pose change.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/Polyline.h"

namespace engine {

enum class PathCurveShape : std::uint8_t { Polyline, CatmullRom };

class TypeRegistry;

class PathCurve : public Component {
 public:
  static void Register(TypeRegistry& types);  // points, shape (enum PathCurveShape), samplesPerSegment

  std::vector<Vec3> points;  // control points, local space
  PathCurveShape shape = PathCurveShape::Polyline;
  int samplesPerSegment = 16;

  float GetLength() const;
  Vec3 GetPointAtDistance(float distance) const;
  Quat GetRotationAtDistance(float distance) const;
  Vec3 GetDirectionAtDistance(float distance) const;

 private:
  const Polyline& WorldCurve() const;

  mutable Polyline world_;
  mutable std::vector<Vec3> builtFrom_;
  mutable std::vector<Vec3> scratch_;
  mutable PathCurveShape builtShape_ = PathCurveShape::Polyline;
  mutable int builtSamples_ = 0;
  mutable std::uint32_t builtTransformVersion_ = 0;
  mutable bool built_ = false;
};

}  // namespace engine
