#pragma once
// A capsule around the collider's centre along one local axis (0 = x, 1 = y, 2 = z). `height` is its full
// length, caps included; a height below twice the radius makes it a sphere. Scale: the height takes the scale
// of its axis, the radius the larger scale of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  static void Register(TypeRegistry& types);  // fields: radius, height, axis
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  int GetAxis() const { return axis_; }
  // Out-of-range axes are bad content: logged and ignored.
  void SetAxis(int axis);
  ShapeKind GetShapeKind() const override { return ShapeKind::Capsule; }

 protected:
  WorldShape BuildWorldShape(const Mat4& localToWorld) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int axis_ = 1;
};

}  // namespace engine
