/*
 * Answers distance queries from a cached world-space polyline. Each query goes through WorldCurve,
 * which rebuilds the cache only when an input differs from the copy saved at the last build.
 */
#include "engine/nav/PathCurve.h"

#include "engine/core/SceneNode.h"

namespace engine {

const Polyline& PathCurve::WorldCurve() const {
  const SceneNode& node = GetNode();
  // The public fields have no setters to flag a change, so they are compared by value, the point
  // list last as the costliest.
  if (built_ && builtShape_ == shape && builtSamples_ == samplesPerSegment &&
      builtTransformVersion_ == node.GetTransformVersion() && builtFrom_ == points) {
    return world_;
  }
  if (shape == PathCurveShape::CatmullRom) {
    SampleCatmullRom(points, samplesPerSegment, scratch_);
  } else {
    scratch_.assign(points.begin(), points.end());
  }
  // Transformed before Assign measures lengths, so node scale counts: at scale 2, 3 local units
  // measure 6.
  for (Vec3& p : scratch_) p = node.TransformPoint(p);
  world_.Assign(scratch_);
  builtFrom_ = points;
  builtShape_ = shape;
  builtSamples_ = samplesPerSegment;
  builtTransformVersion_ = node.GetTransformVersion();
  built_ = true;
  return world_;
}

float PathCurve::GetLength() const { return WorldCurve().Length(); }
Vec3 PathCurve::GetPointAtDistance(float distance) const { return WorldCurve().PointAt(distance); }
Vec3 PathCurve::GetDirectionAtDistance(float distance) const { return WorldCurve().DirectionAt(distance); }
Quat PathCurve::GetRotationAtDistance(float distance) const {
  return LookRotation(GetDirectionAtDistance(distance));
}

}  // namespace engine
