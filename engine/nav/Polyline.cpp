/*
 * Measures a chain of points by distance and turns a spline into such a chain. Assign stores a
 * running length beside each point, and the lookups search those lengths for a segment, then
 * interpolate or take its direction. The two arrays must keep equal sizes, and the lengths never
 * decrease, which the binary search relies on.
 */
#include "engine/nav/Polyline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinSegment = 1e-6f;

// Gives a at ta and b at tb. The spline also calls it with t outside that range, where it
// extrapolates; ta and tb must differ.
Vec3 Lerp(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
  const float span = tb - ta;
  return (a * (tb - t) + b * (t - ta)) / span;
}

}  // namespace

void Polyline::Assign(std::span<const Vec3> points) {
  points_.assign(points.begin(), points.end());
  cumulative_.resize(points_.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += glm::distance(points_[i - 1], points_[i]);
    cumulative_[i] = total;
  }
}

// Needs at least two points, or the subtraction of 2 wraps around; both callers check first.
std::size_t Polyline::SegmentAt(float distance) const {
  // The last point at or before `distance`; with repeated points that is the start of the next real segment.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  const std::size_t index = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
  // With lengths 0, 2, 5, distance 3 gives segment 1. Distance 5 would give point 2, which starts
  // no segment, so it is cut back to 1.
  return std::min(index, points_.size() - 2);
}

Vec3 Polyline::PointAt(float distance) const {
  if (points_.empty()) return Vec3(0.0f);
  // Written as a negation so that a NaN distance also returns the first point.
  if (points_.size() == 1 || !(distance > 0.0f)) return points_.front();
  if (distance >= Length()) return points_.back();
  const std::size_t i = SegmentAt(distance);
  const float span = cumulative_[i + 1] - cumulative_[i];
  if (span < kMinSegment) return points_[i];
  return glm::mix(points_[i], points_[i + 1], (distance - cumulative_[i]) / span);
}

Vec3 Polyline::DirectionAt(float distance) const {
  if (points_.size() < 2 || Length() < kMinSegment) return Vec3(0, 0, 1);
  const std::size_t start = distance >= Length() ? points_.size() - 2 : SegmentAt(std::max(distance, 0.0f));
  for (std::size_t i = start; i + 1 < points_.size(); ++i) {
    if (cumulative_[i + 1] - cumulative_[i] >= kMinSegment) return glm::normalize(points_[i + 1] - points_[i]);
  }
  // Repeated points at the end leave nothing ahead to take a direction from, so the search goes
  // back to the nearest segment with length.
  for (std::size_t i = start; i-- > 0;) {
    if (cumulative_[i + 1] - cumulative_[i] >= kMinSegment) return glm::normalize(points_[i + 1] - points_[i]);
  }
  return Vec3(0, 0, 1);
}

void SampleCatmullRom(std::span<const Vec3> control, int samplesPerSegment, std::vector<Vec3>& out) {
  out.clear();
  // Repeated control points would give the spline zero-length knots.
  std::vector<std::size_t> kept;
  kept.reserve(control.size());
  for (std::size_t i = 0; i < control.size(); ++i) {
    // Compares with the last kept point, not the previous one, so a run of tiny steps cannot slip
    // through.
    if (kept.empty() || glm::distance(control[kept.back()], control[i]) >= kMinSegment) kept.push_back(i);
  }
  const std::size_t count = kept.size();
  if (count < 3) {
    for (std::size_t i : kept) out.push_back(control[i]);
    return;
  }
  const int samples = std::max(samplesPerSegment, 1);
  // Each span adds its start and inner samples but not its end: 4 points at 16 samples give 3 * 16
  // + 1 = 49.
  out.reserve((count - 1) * samples + 1);
  for (std::size_t s = 0; s + 1 < count; ++s) {
    const Vec3& p1 = control[kept[s]];
    const Vec3& p2 = control[kept[s + 1]];
    // Mirrored phantom points at the ends keep the end tangents along the first and last spans.
    const Vec3 p0 = s == 0 ? 2.0f * p1 - p2 : control[kept[s - 1]];
    const Vec3 p3 = s + 2 == count ? 2.0f * p2 - p1 : control[kept[s + 2]];
    const float t0 = 0.0f;
    // Knot spacing is the square root of the distance, so points 4 apart are 2 apart in t. The
    // lower bound keeps the divisions in Lerp away from zero.
    const float t1 = t0 + std::max(std::sqrt(glm::distance(p0, p1)), 1e-4f);
    const float t2 = t1 + std::max(std::sqrt(glm::distance(p1, p2)), 1e-4f);
    const float t3 = t2 + std::max(std::sqrt(glm::distance(p2, p3)), 1e-4f);
    for (int k = 0; k < samples; ++k) {
      const float t = t1 + (t2 - t1) * static_cast<float>(k) / static_cast<float>(samples);
      // Three rounds of interpolation narrow four points to one. At t = t1, a1, a2 and b1 all
      // equal p1, so the curve passes through the control point.
      const Vec3 a1 = Lerp(p0, p1, t0, t1, t), a2 = Lerp(p1, p2, t1, t2, t), a3 = Lerp(p2, p3, t2, t3, t);
      const Vec3 b1 = Lerp(a1, a2, t0, t2, t), b2 = Lerp(a2, a3, t1, t3, t);
      out.push_back(Lerp(b1, b2, t1, t2, t));
    }
  }
  out.push_back(control[kept.back()]);
}

}  // namespace engine
