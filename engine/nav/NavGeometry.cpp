/*
 * Flattens build inputs into one triangle list and outlines boxes in the ground plane.
 * CollectWalkableTriangles appends meshes, boxes and planes to a single soup, where each shape
 * offsets its indices by the vertices already there. Boxes and planes go through AddQuad and
 * AddTriangle, which fix the winding from an outward normal; mesh triangles keep the winding they
 * came with. BoxFootprint does not touch the soup.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Recast judges slope by the triangle's normal, and one facing down is not marked walkable. So b
// and c are swapped when the normal points against `outward`: half edges (1,0,0) and (0,0,1) give
// a first cross product of (0,-4,0), -4 against up, and the triangle is flipped.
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
  const Vec3 p0 = center - u - v, p1 = center + u - v, p2 = center + u + v, p3 = center - u + v;
  AddTriangle(soup, p0, p1, p2, outward);
  AddTriangle(soup, p0, p2, p3, outward);
}

void AddBox(NavTriangleSoup& soup, const NavBox& box) {
  const Vec3 ax = box.rotation * Vec3(box.halfExtents.x, 0, 0);
  const Vec3 ay = box.rotation * Vec3(0, box.halfExtents.y, 0);
  const Vec3 az = box.rotation * Vec3(0, 0, box.halfExtents.z);
  const Vec3 nx = box.rotation * Vec3(1, 0, 0), ny = box.rotation * Vec3(0, 1, 0), nz = box.rotation * Vec3(0, 0, 1);
  AddQuad(soup, box.center + ay, ax, az, ny);
  AddQuad(soup, box.center - ay, ax, az, -ny);
  AddQuad(soup, box.center + ax, ay, az, nx);
  AddQuad(soup, box.center - ax, ay, az, -nx);
  AddQuad(soup, box.center + az, ax, ay, nz);
  AddQuad(soup, box.center - az, ax, ay, -nz);
}

void AddPlane(NavTriangleSoup& soup, const NavPlane& plane) {
  const Vec3 u = plane.rotation * Vec3(plane.size.x * 0.5f, 0, 0);
  const Vec3 v = plane.rotation * Vec3(0, 0, plane.size.y * 0.5f);
  AddQuad(soup, plane.center, u, v, plane.rotation * Vec3(0, 1, 0));
}

// `base` is taken before the vertices are appended, as mesh indices count from their own mesh. A
// trailing incomplete triple is dropped (7 indices give 2 triangles), and a triangle with an index
// out of range is skipped.
void AddMesh(NavTriangleSoup& soup, const NavTriangles& mesh) {
  const int base = soup.VertexCount();
  for (const Vec3& v : mesh.vertices) soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  const std::size_t usable = mesh.indices.size() - mesh.indices.size() % 3;
  for (std::size_t i = 0; i < usable; i += 3) {
    const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    soup.indices.insert(soup.indices.end(), {base + static_cast<int>(a), base + static_cast<int>(b),
                                             base + static_cast<int>(c)});
  }
}

// Positive for a left turn o, a, b with x to the right and z up, zero on a line. The hull pops its
// last point on zero too, which also removes duplicate corners.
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

NavFootprint BoxFootprint(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  std::array<Vec2, 8> points;
  NavFootprint footprint;
  footprint.minY = center.y;
  footprint.maxY = center.y;
  int n = 0;
  for (int sx = -1; sx <= 1; sx += 2) {
    for (int sy = -1; sy <= 1; sy += 2) {
      for (int sz = -1; sz <= 1; sz += 2) {
        const Vec3 corner = center + rotation * (halfExtents * Vec3(sx, sy, sz));
        points[n++] = Vec2(corner.x, corner.z);
        footprint.minY = std::min(footprint.minY, corner.y);
        footprint.maxY = std::max(footprint.maxY, corner.y);
      }
    }
  }
  // Monotone chain convex hull: the box's outline seen from above.
  std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<Vec2, 16> hull;
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Goes back along the other side; `lower` protects the first chain from popping. It ends on the
  // starting point again, so the copy loop leaves out the last entry. An unrotated box has 8
  // corners in 4 coincident pairs and yields 4 points.
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (int i = 0; i + 1 < k; ++i) footprint.outline.insert(footprint.outline.end(), {hull[i].x, footprint.minY, hull[i].y});
  return footprint;
}

}  // namespace engine
