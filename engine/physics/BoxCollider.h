#pragma once
// An oriented box: `size` is its full extent along the node's local axes, around the collider's centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  static void Register(TypeRegistry& types);  // field: size
  const Vec3& GetSize() const { return size_; }
  void SetSize(const Vec3& size);
  ShapeKind GetShapeKind() const override { return ShapeKind::Box; }

 protected:
  WorldShape BuildWorldShape(const Mat4& localToWorld) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
