/*
 * Turns loose corners into indexed, flat-shaded mesh data and supplies repeatable noise for
 * varying it. Quads go through the triangle code, which appends to the caller's mesh; Finish then
 * records the index range, so it has to follow the last triangle.
 */
#include "app/frontend/ColouredMeshWriter.h"

#include <cmath>
#include <utility>

namespace isles {

using engine::Vec3;
using engine::Vec4;

void ColouredMeshWriter::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colorA, Vec4 colorB, Vec4 colorC,
                                  const Vec3& outward) {
  Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  if (length < 1e-9f) return;  // degenerate: nothing to see
  n /= length;
  // Swapping two corners reverses the winding, so their colours and the normal must change with
  // them. A zero `outward` keeps the given order.
  if (glm::dot(outward, outward) > 0.0f && glm::dot(n, outward) < 0.0f) {
    std::swap(b, c);
    std::swap(colorB, colorC);
    n = -n;
  }
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  mesh_.vertices.push_back({a, n, engine::Vec2(a.x, a.z), colorA});
  mesh_.vertices.push_back({b, n, engine::Vec2(b.x, b.z), colorB});
  mesh_.vertices.push_back({c, n, engine::Vec2(c.x, c.z), colorC});
  mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

void ColouredMeshWriter::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                              const Vec3& outward) {
  Triangle(a, b, c, color, outward);
  Triangle(a, c, d, color, outward);
}

void ColouredMeshWriter::Finish() {
  // Replaces earlier sub-meshes, and covers indices that were in the mesh before this writer too.
  mesh_.subMeshes.assign(1, SubMesh{0, static_cast<std::uint32_t>(mesh_.indices.size())});
}

float Hash01(int a, int b, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8da6b343u ^ static_cast<std::uint32_t>(b) * 0xd8163841u ^
                    static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so the largest result, 0xffffff / 0x1000000, stays below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000u);
}

}  // namespace isles
