#pragma once
// A sphere around the collider's centre. Under a non-uniform scale it takes the largest axis scale, so it
// stays a sphere that covers the scaled one.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  static void Register(TypeRegistry& types);  // field: radius
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  ShapeKind GetShapeKind() const override { return ShapeKind::Sphere; }

 protected:
  WorldShape BuildWorldShape(const Mat4& localToWorld) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
