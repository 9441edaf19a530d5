/*
 * Tests spheres, capsules and boxes for overlap, finds the push that parts them, and casts rays at
 * them. Spheres and capsules share one path: the closest points of their core segments, or of a
 * core and a box, are found first and the radii are compared afterwards. Core-against-box work
 * happens in the box's own frame, and normals are turned back to world space before they are
 * returned. Box pairs use separating axes instead. The public functions at the end pick the
 * routine by shape kind, and the formulas rely on unit box axes and unit ray directions.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Compared with squared lengths as well as with single components; as a squared length it makes a
// segment shorter than about 0.1 mm count as a point.
constexpr float kEpsilon = 1e-8f;
// Below this separation the contact normal is noise; a core that close to a box is treated as inside it.
constexpr float kTouchDistanceSquared = 1e-10f;

bool IsCore(const WorldShape& s) { return s.kind != ShapeKind::Box; }

struct SegmentPair {
  Vec3 onA;
  Vec3 onB;
};

// Closest points of segments a0-a1 and b0-b1 (either may have no length).
SegmentPair ClosestSegmentSegment(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1) {
  // Minimises the distance between the two infinite lines, then clamps to the segments. With a =
  // (0,0,0)-(4,0,0) and b = (1,1,0)-(1,3,0), s is 0.25 and t comes out as -0.5; t is clamped to 0
  // and s solved again, giving (1,0,0) and (1,1,0).
  const Vec3 d1 = a1 - a0;
  const Vec3 d2 = b1 - b0;
  const Vec3 r = a0 - b0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) return {a0, b0};
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // A denominator near zero means parallel segments, where many pairs are equally close; s = 0
      // is picked and t follows from it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of b, the old s no longer belongs to it, so s is recomputed as
      // the projection of that end onto a.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {a0 + d1 * s, b0 + d2 * t};
}

// Projecting on the axes gives true distances only because the axes are orthogonal and of unit
// length.
Vec3 ToBoxLocal(const WorldShape& box, const Vec3& p) {
  const Vec3 d = p - box.p0;
  return Vec3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

struct SegmentBoxClosest {
  Vec3 onSegment;  // box-local
  Vec3 onBox;      // box-local
  float distanceSquared = 0.0f;
};

// Exact closest points of a segment (box-local a-b) and an axis-aligned box of half extents h: the squared
// distance is piecewise quadratic in the segment parameter, with pieces bounded where a coordinate crosses a
// face plane, so each piece is minimised in closed form.
SegmentBoxClosest ClosestSegmentBox(const Vec3& a, const Vec3& b, const Vec3& h) {
  const Vec3 d = b - a;
  // Room for the two ends plus at most two face crossings on each of three axes.
  float cuts[8];
  int count = 0;
  cuts[count++] = 0.0f;
  cuts[count++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // A coordinate that hardly changes crosses no face plane, and dividing by it would blow up.
    if (std::abs(d[i]) <= kEpsilon) continue;
    for (const float face : {-h[i], h[i]}) {
      const float t = (face - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  std::sort(cuts, cuts + count);

  SegmentBoxClosest best;
  best.distanceSquared = std::numeric_limits<float>::max();
  auto consider = [&](float t) {
    const Vec3 p = a + d * t;
    const Vec3 q = glm::clamp(p, -h, h);
    const Vec3 gap = p - q;
    const float dist2 = glm::dot(gap, gap);
    // The strict comparison keeps the earlier point when two pieces are equally close.
    if (dist2 < best.distanceSquared) best = {p, q, dist2};
  };
  // Within a piece each coordinate stays below, inside or above its slab, so the midpoint tells
  // which faces count. For a = (-3,0,0), b = (3,0,0) and h = 1 the cuts are 0, 1/3, 2/3 and 1; the
  // first piece has qa = 36 and qb = -24, so its minimum lies at 24/72 = 1/3, where the segment
  // enters the box.
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = cuts[k];
    const float t1 = cuts[k + 1];
    const float tm = 0.5f * (t0 + t1);
    float qa = 0.0f;
    float qb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + d[i] * tm;
      float face = 0.0f;
      if (x < -h[i]) {
        face = -h[i];
      } else if (x > h[i]) {
        face = h[i];
      } else {
        continue;
      }
      qa += d[i] * d[i];
      qb += 2.0f * d[i] * (a[i] - face);
    }
    // With qa near zero the distance is practically constant over the piece, so its start serves
    // as well as any other point.
    consider(qa > kEpsilon ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0);
  }
  return best;
}

float CoreBoxDistanceSquared(const WorldShape& core, const WorldShape& box) {
  return ClosestSegmentBox(ToBoxLocal(box, core.p0), ToBoxLocal(box, core.p1), box.half).distanceSquared;
}

// Push of a core (sphere, capsule) out of a box.
std::optional<Separation> SeparateCoreFromBox(const WorldShape& core, const WorldShape& box) {
  const Vec3 la = ToBoxLocal(box, core.p0);
  const Vec3 lb = ToBoxLocal(box, core.p1);
  const SegmentBoxClosest c = ClosestSegmentBox(la, lb, box.half);
  const float r = core.radius;
  if (c.distanceSquared > r * r) return std::nullopt;
  if (c.distanceSquared > kTouchDistanceSquared) {
    const float dist = std::sqrt(c.distanceSquared);
    // Rounding in the square root can leave no depth even after the squared test passed; that
    // counts as touching, not as overlap.
    if (r - dist <= 0.0f) return std::nullopt;
    const Vec3 localNormal = (c.onSegment - c.onBox) / dist;
    const Vec3 normal = box.axes[0] * localNormal.x + box.axes[1] * localNormal.y + box.axes[2] * localNormal.z;
    return Separation{glm::normalize(normal), r - dist};
  }
  // The core reaches into the box: leave through the face that needs the shortest push.
  Separation best;
  best.depth = std::numeric_limits<float>::max();
  // Both ends of the core must clear the face, so the end farthest behind it sets the push. With
  // half = 1, ends at 0.5 and 0.8 and r = 0.25, up is 1 - 0.5 + 0.25 = 0.75 and down is 0.8 + 1 +
  // 0.25 = 2.05.
  for (int i = 0; i < 3; ++i) {
    const float lo = std::min(la[i], lb[i]);
    const float hi = std::max(la[i], lb[i]);
    const float up = box.half[i] - lo + r;
    const float down = hi + box.half[i] + r;
    if (up < best.depth) best = {box.axes[i], up};
    if (down < best.depth) best = {-box.axes[i], down};
  }
  return best;
}

// Separating-axis test of two boxes; on overlap, the axis of least overlap oriented from b towards a.
std::optional<Separation> BoxBoxSeparation(const WorldShape& a, const WorldShape& b, bool wantAxis) {
  const Vec3 between = a.p0 - b.p0;
  Separation best;
  best.depth = std::numeric_limits<float>::max();
  auto test = [&](Vec3 axis, bool edge) -> bool {
    // A cross product is as long as the sine of the angle between the edges. It has to be
    // normalised, or its overlap would not be in metres and could not be compared with the others.
    if (edge) {
      const float len2 = glm::dot(axis, axis);
      if (len2 < 1e-6f) return true;  // parallel edges: the face axes decide
      axis /= std::sqrt(len2);
    }
    const float ra = a.half.x * std::abs(glm::dot(a.axes[0], axis)) +
                     a.half.y * std::abs(glm::dot(a.axes[1], axis)) + a.half.z * std::abs(glm::dot(a.axes[2], axis));
    const float rb = b.half.x * std::abs(glm::dot(b.axes[0], axis)) +
                     b.half.y * std::abs(glm::dot(b.axes[1], axis)) + b.half.z * std::abs(glm::dot(b.axes[2], axis));
    const float along = glm::dot(between, axis);
    const float overlap = ra + rb - std::abs(along);
    // Exact contact has zero overlap and passes here, which ShapesOverlap needs; Separate drops it
    // afterwards.
    if (overlap < 0.0f) return false;
    // Edge axes must be clearly better than a face axis to win: faces give the stable push.
    const float bias = edge ? 1e-4f : 0.0f;
    if (wantAxis && overlap + bias < best.depth) best = {along >= 0.0f ? axis : -axis, overlap};
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    if (!test(a.axes[i], false)) return std::nullopt;
  }
  for (int i = 0; i < 3; ++i) {
    if (!test(b.axes[i], false)) return std::nullopt;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!test(glm::cross(a.axes[i], b.axes[j]), true)) return std::nullopt;
    }
  }
  return best;
}

// Solves the ray quadratic without its leading coefficient, which is 1 only for a unit dir. From
// (-3,0,0) along +x at a unit sphere on the origin, b = -3 and c = 8, so disc = 1 and t = 3 - 1 =
// 2.
std::optional<ShapeRayHit> RaySphere(const Vec3& centre, float radius, const Vec3& origin, const Vec3& dir) {
  const Vec3 m = origin - centre;
  const float b = glm::dot(m, dir);
  const float c = glm::dot(m, m) - radius * radius;
  // The ray starts outside and points away from the centre.
  if (c > 0.0f && b > 0.0f) return std::nullopt;
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  // A near root behind the origin means that the ray starts inside.
  if (t < 0.0f) return std::nullopt;
  const Vec3 n = origin + dir * t - centre;
  const float len = glm::length(n);
  // A zero radius puts the hit on the centre itself and leaves no direction to normalise, so the
  // normal faces back along the ray.
  return ShapeRayHit{t, len > kEpsilon ? n / len : -dir};
}

std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, const Vec3& origin, const Vec3& dir) {
  // Starting inside has to be ruled out for the whole capsule first: from within the middle part,
  // a ray could otherwise report the end sphere's surface that lies inside the capsule.
  const SegmentPair inside = ClosestSegmentSegment(origin, origin, s.p0, s.p1);
  const Vec3 gap = inside.onA - inside.onB;
  if (glm::dot(gap, gap) < s.radius * s.radius) return std::nullopt;
  std::optional<ShapeRayHit> best;
  auto keep = [&](std::optional<ShapeRayHit> hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  };
  keep(RaySphere(s.p0, s.radius, origin, dir));
  keep(RaySphere(s.p1, s.radius, origin, dir));
  const Vec3 ba = s.p1 - s.p0;
  const float baba = glm::dot(ba, ba);
  if (baba > kEpsilon) {
    const Vec3 oa = origin - s.p0;
    const float bard = glm::dot(ba, dir);
    const float baoa = glm::dot(ba, oa);
    // The quadratic for the cylinder around the segment, multiplied by baba to avoid divisions. qa
    // falls to zero when the ray runs along the axis, and then only the end spheres can be hit.
    const float qa = baba - bard * bard;
    const float qb = baba * glm::dot(dir, oa) - baoa * bard;
    const float qc = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
    const float h = qb * qb - qa * qc;
    if (qa > kEpsilon && h >= 0.0f) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // y is the hit's position along the segment times baba, so 0 to baba spans the cylinder;
      // beyond that the end spheres decide.
      const float y = baoa + t * bard;
      if (t >= 0.0f && y > 0.0f && y < baba) {
        const Vec3 p = origin + dir * t;
        const Vec3 n = p - (s.p0 + ba * (y / baba));
        keep(ShapeRayHit{t, glm::normalize(n)});
      }
    }
  }
  return best;
}

// Clips the ray against the three pairs of faces, keeping the latest entry and the earliest exit.
// The face entered last gives the normal.
std::optional<ShapeRayHit> RayBox(const WorldShape& box, const Vec3& origin, const Vec3& dir) {
  const Vec3 o = ToBoxLocal(box, origin);
  const Vec3 d(glm::dot(dir, box.axes[0]), glm::dot(dir, box.axes[1]), glm::dot(dir, box.axes[2]));
  float tmin = -std::numeric_limits<float>::max();
  float tmax = std::numeric_limits<float>::max();
  Vec3 normal(0.0f);
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it misses unless it already runs
    // between them.
    if (std::abs(d[i]) < kEpsilon) {
      if (o[i] < -box.half[i] || o[i] > box.half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-box.half[i] - o[i]) / d[i];
    float t2 = (box.half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      normal = d[i] > 0.0f ? -box.axes[i] : box.axes[i];
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // The entry lies behind the origin: the ray starts inside the box or the box is behind it.
  if (tmin < 0.0f) return std::nullopt;
  return ShapeRayHit{tmin, normal};
}

}  // namespace

WorldShape WorldShape::Sphere(const Vec3& centre, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.p0 = s.p1 = centre;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.p0 = s.p1 = centre;
  s.axes[0] = rotation * Vec3(1, 0, 0);
  s.axes[1] = rotation * Vec3(0, 1, 0);
  s.axes[2] = rotation * Vec3(0, 0, 1);
  // Negative extents would turn the clamp ranges and the projected radii inside out.
  s.half = glm::abs(halfExtents);
  return s;
}

Aabb BoundsOf(const WorldShape& s) {
  if (IsCore(s)) {
    const Vec3 r(s.radius);
    return {glm::min(s.p0, s.p1) - r, glm::max(s.p0, s.p1) + r};
  }
  // Each world axis sums what the three box axes reach along it. A box with half extents of 1
  // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  const Vec3 extent =
      glm::abs(s.axes[0]) * s.half.x + glm::abs(s.axes[1]) * s.half.y + glm::abs(s.axes[2]) * s.half.z;
  return {s.p0 - extent, s.p0 + extent};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (IsCore(a) && IsCore(b)) {
    const SegmentPair c = ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1);
    const Vec3 gap = c.onA - c.onB;
    const float reach = a.radius + b.radius;
    return glm::dot(gap, gap) <= reach * reach;
  }
  if (IsCore(a)) return CoreBoxDistanceSquared(a, b) <= a.radius * a.radius;
  if (IsCore(b)) return CoreBoxDistanceSquared(b, a) <= b.radius * b.radius;
  return BoxBoxSeparation(a, b, false).has_value();
}

std::optional<Separation> Separate(const WorldShape& mover, const WorldShape& solid) {
  if (IsCore(mover) && IsCore(solid)) {
    const SegmentPair c = ClosestSegmentSegment(mover.p0, mover.p1, solid.p0, solid.p1);
    const Vec3 gap = c.onA - c.onB;
    const float reach = mover.radius + solid.radius;
    const float dist2 = glm::dot(gap, gap);
    // Touching shapes give nullopt here, although ShapesOverlap reports them as overlapping.
    if (dist2 >= reach * reach) return std::nullopt;
    const float dist = std::sqrt(dist2);
    if (dist > 1e-5f) return Separation{gap / dist, reach - dist};
    // Cores cross: any sideways direction will do; prefer the one between the centres, else up.
    const Vec3 between = mover.Centre() - solid.Centre();
    const float len = glm::length(between);
    return Separation{len > 1e-5f ? between / len : Vec3(0, 1, 0), reach - dist};
  }
  if (IsCore(mover)) return SeparateCoreFromBox(mover, solid);
  if (IsCore(solid)) {
    // The helper pushes the core out of the box, so with the box as the mover the same depth
    // applies in the opposite direction.
    std::optional<Separation> s = SeparateCoreFromBox(solid, mover);
    if (s) s->normal = -s->normal;
    return s;
  }
  std::optional<Separation> s = BoxBoxSeparation(mover, solid, true);
  if (s && s->depth <= 0.0f) return std::nullopt;
  return s;
}

std::optional<ShapeRayHit> RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction,
                                        float maxDistance) {
  std::optional<ShapeRayHit> hit;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      if (glm::dot(origin - shape.p0, origin - shape.p0) < shape.radius * shape.radius) return std::nullopt;
      hit = RaySphere(shape.p0, shape.radius, origin, direction);
      break;
    case ShapeKind::Capsule: hit = RayCapsule(shape, origin, direction); break;
    case ShapeKind::Box: hit = RayBox(shape, origin, direction); break;
  }
  // A hit exactly at maxDistance still counts.
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

}  // namespace engine
