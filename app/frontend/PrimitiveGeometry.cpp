/*
 * Generates the vertices, indices and sub-mesh ranges of the built-in shapes around the origin.
 * BuildPrimitiveMesh picks a builder, which computes positions and texture coordinates and hands
 * them to a MeshWriter that appends to one MeshData. The writer settles triangle winding from a
 * rough outward direction, so builders need not order corners by hand. Round shapes get either
 * smooth normals (cylinder sides, capsule) or one normal per facet (cone, sphere).
 */
#include "app/frontend/PrimitiveGeometry.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace isles {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

// Appends geometry to a mesh it refers to but does not own, so the mesh must outlive the writer.
// Indices belong to the sub-mesh opened last.
class MeshWriter {
 public:
  explicit MeshWriter(MeshData& mesh) : mesh_(mesh) {}

  // Closes the previous range before opening the next at the current end of the index list. The
  // new count stays 0 until it is closed, so a builder must finish with EndSubMesh.
  void BeginSubMesh() {
    EndSubMesh();
    mesh_.subMeshes.push_back({static_cast<std::uint32_t>(mesh_.indices.size()), 0});
  }
  void EndSubMesh() {
    if (!mesh_.subMeshes.empty()) {
      SubMesh& last = mesh_.subMeshes.back();
      // The count is worked out afresh from the start index, so closing the same range twice does
      // no harm.
      last.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - last.firstIndex;
    }
  }

  std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  // A triangle of existing vertices, wound so that its geometric normal points along `outward`.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    const Vec3& pa = mesh_.vertices[a].position;
    const Vec3 n = glm::cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
    // Only the sign of the dot product matters, so the outward vector needs neither unit length
    // nor great accuracy.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // A flat convex polygon with one normal for all its corners.
  void FlatPolygon(const Vec3* corners, const Vec2* uvs, int count, const Vec3& outward) {
    // The normal comes from the first three corners, which must not lie on one line, or
    // normalising would divide by zero.
    Vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    n = glm::normalize(glm::dot(n, outward) < 0.0f ? -n : n);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i < count; ++i) Vertex(corners[i], n, uvs[i]);
    // A fan around the first corner: four corners give (0,1,2) and (0,2,3). The corners must
    // therefore run in order around the outline.
    for (int i = 1; i + 1 < count; ++i) Triangle(first, first + i, first + i + 1, n);
  }

 private:
  MeshData& mesh_;
};

void BuildBox(MeshWriter& w) {
  // Face axis, the two in-face axes (u, v) and the sub-mesh they belong to (see the header).
  struct Face {
    int axis, u, v;
  };
  // The y faces form sub-mesh 0, the x faces 1 and the z faces 2. On the four side faces v follows
  // y, so textures stand upright.
  constexpr std::array<Face, 3> kFaces = {{{1, 0, 2}, {0, 2, 1}, {2, 0, 1}}};
  for (const Face& f : kFaces) {
    w.BeginSubMesh();
    for (float side : {1.0f, -1.0f}) {
      Vec3 corners[4];
      Vec2 uvs[4];
      const Vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // For the top face, corner 1 is (0.5, 0.5, -0.5) with texture coordinates (1, 0).
      for (int i = 0; i < 4; ++i) {
        Vec3 p(0.0f);
        p[f.axis] = 0.5f * side;
        p[f.u] = quad[i].x - 0.5f;
        p[f.v] = quad[i].y - 0.5f;
        corners[i] = p;
        uvs[i] = quad[i];
      }
      Vec3 outward(0.0f);
      outward[f.axis] = side;
      w.FlatPolygon(corners, uvs, 4, outward);
    }
  }
  w.EndSubMesh();
}

Vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// Radius 0.5 and height 2, from y = -1 to 1, all in one sub-mesh.
void BuildCylinder(MeshWriter& w, int segments) {
  w.BeginSubMesh();
  // Smooth sides: the island discs and trunks are round things, not prisms.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments;
    const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    const Vec3 n0 = Ring(a0, 1.0f, 0.0f), n1 = Ring(a1, 1.0f, 0.0f);
    // Each segment writes its own four vertices. Neighbours agree on position and normal along the
    // shared edge, which keeps the shading smooth, and the last segment can end at u = 1 instead
    // of wrapping to 0.
    const std::uint32_t b0 = w.Vertex(Ring(a0, 0.5f, -1.0f), n0, {u0, 0});
    const std::uint32_t b1 = w.Vertex(Ring(a1, 0.5f, -1.0f), n1, {u1, 0});
    const std::uint32_t t1 = w.Vertex(Ring(a1, 0.5f, 1.0f), n1, {u1, 1});
    const std::uint32_t t0 = w.Vertex(Ring(a0, 0.5f, 1.0f), n0, {u0, 1});
    const Vec3 out = Ring((a0 + a1) * 0.5f, 1.0f, 0.0f);
    w.Triangle(b0, b1, t1, out);
    w.Triangle(b0, t1, t0, out);
  }
  // The caps have their own vertices, because their normals point along y and sharing with the
  // sides would blur the rim.
  for (float y : {1.0f, -1.0f}) {
    std::vector<Vec3> corners(segments);
    std::vector<Vec2> uvs(segments);
    for (int i = 0; i < segments; ++i) {
      corners[i] = Ring(2.0f * kPi * i / segments, 0.5f, y);
      // Shifting x and z by 0.5 fits the disc of radius 0.5 into the unit texture square.
      uvs[i] = {corners[i].x + 0.5f, corners[i].z + 0.5f};
    }
    w.FlatPolygon(corners.data(), uvs.data(), segments, {0, y, 0});
  }
  w.EndSubMesh();
}

// Radius 0.5 and height 1, with separate vertices per side so that each facet keeps its own flat
// normal.
void BuildCone(MeshWriter& w, int segments) {
  w.BeginSubMesh();
  const Vec3 apex(0, 0.5f, 0);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments;
    const Vec3 corners[3] = {Ring(a0, 0.5f, -0.5f), Ring(a1, 0.5f, -0.5f), apex};
    // The apex takes the u halfway across its facet: 0.05 for the first of ten.
    const Vec2 uvs[3] = {{float(i) / segments, 0}, {float(i + 1) / segments, 0}, {(i + 0.5f) / segments, 1}};
    w.FlatPolygon(corners, uvs, 3, Ring((a0 + a1) * 0.5f, 1.0f, 0.3f));
  }
  std::vector<Vec3> base(segments);
  std::vector<Vec2> uvs(segments);
  for (int i = 0; i < segments; ++i) {
    base[i] = Ring(2.0f * kPi * i / segments, 0.5f, -0.5f);
    uvs[i] = {base[i].x + 0.5f, base[i].z + 0.5f};
  }
  w.FlatPolygon(base.data(), uvs.data(), segments, {0, -1, 0});
  w.EndSubMesh();
}

// Turns a direction into longitude and latitude: +x maps to (0.5, 0.5) and the top pole to v = 1.
// The clamp guards asin against a component rounded just past 1.
Vec2 SphereUv(const Vec3& p) {
  const Vec3 d = glm::normalize(p);
  return {0.5f + std::atan2(d.z, d.x) / (2.0f * kPi), 0.5f + std::asin(glm::clamp(d.y, -1.0f, 1.0f)) / kPi};
}

void BuildSphere(MeshWriter& w, int subdivisions) {
  // An icosahedron split `subdivisions` times, faceted.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vec3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                           {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                           {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                           {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (Vec3& p : points) p = glm::normalize(p);
  for (int s = 0; s < subdivisions; ++s) {
    // Remembers the midpoint of each edge so that the two faces sharing it use one point. The key
    // is sorted because those faces may walk the edge in opposite directions.
    std::map<std::pair<int, int>, int> midpoints;
    auto mid = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      // Normalising pushes the midpoint out from the flat edge onto the unit sphere.
      points.push_back(glm::normalize(points[a] + points[b]));
      return midpoints[key] = static_cast<int>(points.size() - 1);
    };
    std::vector<std::array<int, 3>> next;
    for (const auto& f : faces) {
      const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
      // Three corner triangles and a middle one replace each face, so one pass turns 20 faces into
      // 80.
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = std::move(next);
  }
  w.BeginSubMesh();
  for (const auto& f : faces) {
    const Vec3 corners[3] = {points[f[0]] * 0.5f, points[f[1]] * 0.5f, points[f[2]] * 0.5f};
    const Vec2 uvs[3] = {SphereUv(corners[0]), SphereUv(corners[1]), SphereUv(corners[2])};
    // The sphere is centred on the origin, so the sum of a facet's corners points outwards.
    w.FlatPolygon(corners, uvs, 3, corners[0] + corners[1] + corners[2]);
  }
  w.EndSubMesh();
}

void BuildCapsule(MeshWriter& w, int segments, int capRings) {
  // Latitude rings from the bottom pole to the top pole; the hemispheres' centres sit at y = -0.5 and 0.5.
  std::vector<std::pair<float, float>> rings;  // (y, radius)
  std::vector<float> ringNormalY;
  // Both loops include the equator of their hemisphere. The two equal rings at y = -0.5 and 0.5
  // bound the straight wall, and four cap rings give ten latitude rings in all.
  for (int i = 0; i <= capRings; ++i) {
    const float phi = -0.5f * kPi + 0.5f * kPi * i / capRings;
    rings.push_back({-0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi)});
    ringNormalY.push_back(std::sin(phi));
  }
  for (int i = 0; i <= capRings; ++i) {
    const float phi = 0.5f * kPi * i / capRings;
    rings.push_back({0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi)});
    ringNormalY.push_back(std::sin(phi));
  }
  w.BeginSubMesh();
  std::vector<std::uint32_t> ids;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const float ny = ringNormalY[r];
    const float nr = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
    // One vertex more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.0f * kPi * i / segments;
      const Vec3 n = glm::normalize(Vec3(std::cos(a) * nr, ny, std::sin(a) * nr));
      ids.push_back(w.Vertex(Ring(a, rings[r].second, rings[r].first), n,
                             {float(i) / segments, (rings[r].first + 1.0f) * 0.5f}));
    }
  }
  const int stride = segments + 1;
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = ids[r * stride + i], b = ids[r * stride + i + 1];
      const std::uint32_t c = ids[(r + 1) * stride + i + 1], d = ids[(r + 1) * stride + i];
      const float angle = 2.0f * kPi * (i + 0.5f) / segments;
      const float y = (rings[r].first + rings[r + 1].first) * 0.5f;
      // On the wall the hint is purely horizontal; on a cap it leans with the height beyond the
      // hemisphere's centre, as 0.3 for y = 0.8.
      const Vec3 out = Ring(angle, 1.0f, 0.0f) + Vec3(0, y > 0.5f ? y - 0.5f : (y < -0.5f ? y + 0.5f : 0.0f), 0);
      // At a pole one ring is a single point: only one triangle of the quad has area.
      if (rings[r].second > 1e-5f) w.Triangle(a, b, c, out);
      // A pole's radius comes from a float cosine and can miss zero slightly, hence the small
      // threshold.
      if (rings[r + 1].second > 1e-5f) w.Triangle(a, c, d, out);
    }
  }
  w.EndSubMesh();
}

// A square facing +y when it is a plane, otherwise one facing -z. A half size of 5 gives a 10 by
// 10 plane.
void BuildFlat(MeshWriter& w, float halfSize, bool plane) {
  w.BeginSubMesh();
  const Vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Vec3 corners[4];
  for (int i = 0; i < 4; ++i) {
    const float x = (quad[i].x - 0.5f) * 2.0f * halfSize, y = (quad[i].y - 0.5f) * 2.0f * halfSize;
    corners[i] = plane ? Vec3(x, 0, y) : Vec3(x, y, 0);
  }
  w.FlatPolygon(corners, quad, 4, plane ? Vec3(0, 1, 0) : Vec3(0, 0, -1));
  w.EndSubMesh();
}

}  // namespace

MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh) {
  MeshData data;
  MeshWriter w(data);
  switch (mesh) {
    case engine::PrimitiveMesh::Cylinder: BuildCylinder(w, 24); break;
    case engine::PrimitiveMesh::Cone: BuildCone(w, 10); break;
    case engine::PrimitiveMesh::Sphere: BuildSphere(w, 1); break;
    case engine::PrimitiveMesh::Capsule: BuildCapsule(w, 16, 4); break;
    case engine::PrimitiveMesh::Plane: BuildFlat(w, 5.0f, true); break;
    case engine::PrimitiveMesh::Quad: BuildFlat(w, 0.5f, false); break;
    case engine::PrimitiveMesh::Box:
    case engine::PrimitiveMesh::Custom: BuildBox(w); break;
  }
  return data;
}

}  // namespace isles
