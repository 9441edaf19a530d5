#pragma once
// ColouredMeshWriter: appends flat-shaded, vertex-coloured triangles to a MeshData — the writer of the
// procedural meshes. Each triangle gets vertices of its own, so its one normal and one colour stay crisp
// (the faceted low-poly look) and neighbours may differ in colour along a shared edge.
#include <cstdint>

#include "app/frontend/PrimitiveGeometry.h"

namespace isles {

class ColouredMeshWriter {
 public:
  explicit ColouredMeshWriter(MeshData& mesh) : mesh_(mesh) {}

  // A triangle wound so that its face normal points along `outward` (its own normal when that is zero).
  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, const engine::Vec4& color,
                const engine::Vec3& outward = engine::Vec3(0.0f, 1.0f, 0.0f)) {
    Triangle(a, b, c, color, color, color, outward);
  }
  // As above with a colour per corner, blended across the face (gradients: the shallows into the sea).
  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec4 colorA, engine::Vec4 colorB,
                engine::Vec4 colorC, const engine::Vec3& outward);
  // Two triangles over the corners a, b, c, d in order around the quad.
  void Quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
            const engine::Vec4& color, const engine::Vec3& outward = engine::Vec3(0.0f, 1.0f, 0.0f));
  // Closes the mesh as one sub-mesh over all its triangles.
  void Finish();

 private:
  MeshData& mesh_;
};

// A repeatable pseudo-random number in [0, 1) for a pair of integers and a seed (colour jitter, shapes).
float Hash01(int a, int b, int seed);

}  // namespace isles
