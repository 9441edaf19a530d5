/*
 * Turns the shapes of a navigation build into triangles, outlines and area numbers, and measures
 * how far ground lies from a footprint. Meshes, boxes and planes are appended to one triangle
 * soup, each offsetting its indices by the vertices already there. Obstacle boxes are reduced to a
 * convex outline in the xz plane, on which bounds, widened shapes and distances are built. Area
 * numbers work like a map colouring: footprints close together get different ones.
 * AssignFootprintPolygons later repeats that numbering and uses the distances to find each
 * polygon's footprint, so equal input must give equal numbers.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The winding decides which way a face points, so b and c swap places when the normal of a, b, c
// points against `outward`; callers may pass corners in either order. Corners are not shared
// between triangles: three new vertices are appended, the first at index `base`.
void AddTriangle(NavTriangleSoup& soup, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
  const int base = soup.VertexCount();
  const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0.0f;
  for (const Vec3* v : {&a, flip ? &c : &b, flip ? &b : &c}) {
    soup.vertices.insert(soup.vertices.end(), {v->x, v->y, v->z});
  }
  soup.indices.insert(soup.indices.end(), {base, base + 1, base + 2});
}

// A quad given by its centre, two half-edge vectors and its outward normal.
void AddQuad(NavTriangleSoup& soup, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& outward) {
  // The corners run round the quad, so the two triangles below share the diagonal p0 to p2 and do
  // not overlap.
  const Vec3 p0 = center - u - v, p1 = center + u - v, p2 = center + u + v, p3 = center - u + v;
  AddTriangle(soup, p0, p1, p2, outward);
  AddTriangle(soup, p0, p2, p3, outward);
}

void AddBox(NavTriangleSoup& soup, const NavBox& box) {
  const Vec3 ax = box.rotation * Vec3(box.halfExtents.x, 0, 0);
  const Vec3 ay = box.rotation * Vec3(0, box.halfExtents.y, 0);
  const Vec3 az = box.rotation * Vec3(0, 0, box.halfExtents.z);
  // The normals come from unit axes, not from ax, ay and az: with a half extent of 0 the matching
  // vector would vanish and give its two faces no outward direction.
  const Vec3 nx = box.rotation * Vec3(1, 0, 0), ny = box.rotation * Vec3(0, 1, 0), nz = box.rotation * Vec3(0, 0, 1);
  AddQuad(soup, box.center + ay, ax, az, ny);
  AddQuad(soup, box.center - ay, ax, az, -ny);
  AddQuad(soup, box.center + ax, ay, az, nx);
  AddQuad(soup, box.center - ax, ay, az, -nx);
  AddQuad(soup, box.center + az, ax, ay, nz);
  AddQuad(soup, box.center - az, ax, ay, -nz);
}

void AddPlane(NavTriangleSoup& soup, const NavPlane& plane) {
  // `size` holds full lengths, hence the halves; size.y runs along the plane's local z. Only the
  // side facing local +y gets triangles.
  const Vec3 u = plane.rotation * Vec3(plane.size.x * 0.5f, 0, 0);
  const Vec3 v = plane.rotation * Vec3(0, 0, plane.size.y * 0.5f);
  AddQuad(soup, plane.center, u, v, plane.rotation * Vec3(0, 1, 0));
}

void AddMesh(NavTriangleSoup& soup, const NavTriangles& mesh) {
  const int base = soup.VertexCount();
  for (const Vec3& v : mesh.vertices) soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  // Leftover indices that do not fill a triangle are ignored: of 7 indices, 6 are used.
  const std::size_t usable = mesh.indices.size() - mesh.indices.size() % 3;
  for (std::size_t i = 0; i < usable; i += 3) {
    const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // A triangle naming a vertex that does not exist is dropped, since with `base` added its index
    // could hit another shape's vertex. The winding of the others is kept as given.
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    soup.indices.insert(soup.indices.end(),
                        {base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c)});
  }
}

// Positive when the way from o through a to b turns left (x right, z up the page), 0 when the
// three are in line or coincide. The products are taken in double to lose less to rounding.
double Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}

}  // namespace

NavTriangleSoup CollectWalkableTriangles(const NavBuildInput& input) {
  NavTriangleSoup soup;
  for (const NavTriangles& mesh : input.meshes) AddMesh(soup, mesh);
  for (const NavBox& box : input.boxes) AddBox(soup, box);
  for (const NavPlane& plane : input.planes) AddPlane(soup, plane);
  return soup;
}

NavOutline BoxOutline(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  std::array<Vec2, 8> points;
  NavOutline outline;
  outline.minY = center.y;
  outline.maxY = center.y;
  int n = 0;
  for (int sx = -1; sx <= 1; sx += 2) {
    for (int sy = -1; sy <= 1; sy += 2) {
      for (int sz = -1; sz <= 1; sz += 2) {
        const Vec3 corner = center + rotation * (halfExtents * Vec3(sx, sy, sz));
        points[n++] = Vec2(corner.x, corner.z);
        outline.minY = std::min(outline.minY, corner.y);
        outline.maxY = std::max(outline.maxY, corner.y);
      }
    }
  }
  // Monotone chain convex hull: the box's outline seen from above.
  std::sort(points.begin(), points.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Sixteen slots suffice, as each of the two passes pushes a point at most once. Popping on a
  // turn of 0 also removes duplicates: an upright box has 8 corners but only 4 distinct points
  // from above.
  std::array<Vec2, 16> hull;
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back starts at index 6 because point 7, the rightmost, already ends the first half.
  // `lower` keeps the second pass from popping that half.
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The second pass ends on the starting point again, so the last entry is left out. A box without
  // area from above yields fewer than three points.
  for (int i = 0; i + 1 < k; ++i)
    outline.outline.insert(outline.outline.end(), {hull[i].x, outline.minY, hull[i].y});
  return outline;
}

namespace {

constexpr unsigned char kFirstFootprintArea = 1;
constexpr unsigned char kLastFootprintArea = 62;  // 63 is Recast's plain walkable area
// Footprints whose widened bounds come this close (metres) count as neighbours and get different areas.
constexpr float kNeighbourGap = 1.0f;

// Starts inside out, so the first Add sets both corners. A footprint without shapes stays that way
// and is near nothing. The y of these vectors holds the world z.
struct GroundBounds {
  Vec2 min{std::numeric_limits<float>::max()};
  Vec2 max{-std::numeric_limits<float>::max()};
  void Add(float x, float z) {
    min = glm::min(min, Vec2(x, z));
    max = glm::max(max, Vec2(x, z));
  }
  // The rectangles are near when they overlap on both axes after one is grown by `gap`; touching
  // counts.
  bool Near(const GroundBounds& o, float gap) const {
    return min.x - gap <= o.max.x && o.min.x - gap <= max.x && min.y - gap <= o.max.y && o.min.y - gap <= max.y;
  }
};

GroundBounds BoundsOf(const NavFootprint& footprint) {
  GroundBounds b;
  for (const NavObstacleBox& box : footprint.boxes) {
    const NavOutline o = BoxOutline(box.center, box.halfExtents, box.rotation);
    for (std::size_t i = 0; i + 2 < o.outline.size(); i += 3) b.Add(o.outline[i], o.outline[i + 2]);
  }
  for (const NavObstacleCylinder& c : footprint.cylinders) {
    b.Add(c.center.x - c.radius, c.center.z - c.radius);
    b.Add(c.center.x + c.radius, c.center.z + c.radius);
  }
  return b;
}

float SegmentDistance(float px, float pz, float ax, float az, float bx, float bz) {
  const float dx = bx - ax, dz = bz - az;
  const float lengthSq = dx * dx + dz * dz;
  // t is the projection of the point onto the line, 0 at a and 1 at b; clamping keeps it on the
  // segment. A segment of no length counts as the point a.
  float t = lengthSq > 0.0f ? ((px - ax) * dx + (pz - az) * dz) / lengthSq : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = ax + dx * t - px, ez = az + dz * t - pz;
  return std::sqrt(ex * ex + ez * ez);
}

// The outline is convex and counter-clockwise seen from above (x right, z up the page).
float OutlineDistance(const std::vector<float>& outline, float x, float z) {
  const std::size_t n = outline.size() / 3;
  if (n < 3) return std::numeric_limits<float>::max();
  bool inside = true;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const float ax = outline[i * 3], az = outline[i * 3 + 2], bx = outline[j * 3], bz = outline[j * 3 + 2];
    // With a counter-clockwise outline, a point to the right of even one edge is outside. A point
    // exactly on an edge counts as inside.
    if ((bx - ax) * (z - az) - (bz - az) * (x - ax) < 0.0f) inside = false;
    nearest = std::min(nearest, SegmentDistance(x, z, ax, az, bx, bz));
  }
  return inside ? 0.0f : nearest;
}

}  // namespace

NavOutline WidenedBoxOutline(const NavObstacleBox& box, float widening) {
  constexpr float kUprightCosine = 0.999f;
  // Within about 2.6 degrees of vertical, upside down included, a box counts as upright. Its
  // height is then not widened, so minY and maxY keep the real vertical span.
  const bool upright = std::abs((box.rotation * Vec3(0, 1, 0)).y) >= kUprightCosine;
  const Vec3 widen = upright ? Vec3(widening, 0.0f, widening) : Vec3(widening);
  return BoxOutline(box.center, box.halfExtents + widen, box.rotation);
}

// Each footprint takes the lowest number that no earlier neighbour holds. In a row A, B, C where
// only adjacent ones are near, A gets 1, B gets 2 and C gets 1 again.
std::vector<unsigned char> FootprintAreas(const NavBuildInput& input, float widening) {
  const std::size_t count = input.footprints.size();
  std::vector<GroundBounds> bounds(count);
  for (std::size_t i = 0; i < count; ++i) bounds[i] = BoundsOf(input.footprints[i]);
  std::vector<unsigned char> areas(count, kFirstFootprintArea);
  bool crowded = false;
  for (std::size_t i = 0; i < count; ++i) {
    std::array<bool, kLastFootprintArea + 1> taken{};
    for (std::size_t j = 0; j < i; ++j) {
      // Both outlines grow by `widening`, hence twice that: with a widening of 0.5 m, footprints
      // up to 2 m apart on each axis are neighbours.
      if (bounds[i].Near(bounds[j], 2.0f * widening + kNeighbourGap)) taken[areas[j]] = true;
    }
    unsigned char area = kFirstFootprintArea;
    while (area <= kLastFootprintArea && taken[area]) ++area;
    if (area > kLastFootprintArea) {
      crowded = true;
      // With every number taken nearby, the index picks one: i = 62 gives 1 + 62 % 62 = 1. The
      // result stays within 1 to 62 but may equal a neighbour's.
      area = static_cast<unsigned char>(kFirstFootprintArea + i % kLastFootprintArea);
    }
    areas[i] = area;
  }
  if (crowded) {
    Log::Warning("nav", "more than " + std::to_string(kLastFootprintArea) +
                            " footprints crowd one another; some of their polygons may close together");
  }
  return areas;
}

// Measures to the shapes as given, not widened, and ignores height. Without a usable shape the
// result is the largest float, so such a footprint loses each comparison for the nearest. Box
// outlines are computed anew on every call.
float FootprintDistance(const NavFootprint& footprint, float x, float z) {
  float nearest = std::numeric_limits<float>::max();
  for (const NavObstacleBox& box : footprint.boxes) {
    nearest =
        std::min(nearest, OutlineDistance(BoxOutline(box.center, box.halfExtents, box.rotation).outline, x, z));
  }
  for (const NavObstacleCylinder& c : footprint.cylinders) {
    const float dx = x - c.center.x, dz = z - c.center.z;
    nearest = std::min(nearest, std::max(0.0f, std::sqrt(dx * dx + dz * dz) - c.radius));
  }
  return nearest;
}

}  // namespace engine
