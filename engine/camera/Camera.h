#pragma once
// Camera: the lens through which the scene is drawn, at its node's pose (it looks along the node's +z, with
// +y up). Converts points between the world, the viewport (0 ... 1 from the bottom-left corner of the
// screen, z = distance in front of the camera in metres) and the screen (the same in pixels of Screen).
// The aspect ratio is the Screen's. Scale of the node is ignored.
//
// The matrices follow the OpenGL conventions the renderer expects: camera space looks down -z.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CameraRegistry;
class TypeRegistry;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  ~Camera() override;

  // The first enabled camera on a node tagged "MainCamera" in the current world, else null.
  static Camera* Main();

  float GetAspect() const;  // width / height of the Screen
  int GetPixelWidth() const;
  int GetPixelHeight() const;

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point (z is ignored).
  Ray ViewportPointToRay(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec3& screen) const;

  Mat4 GetWorldToCameraMatrix() const;
  Mat4 GetProjectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& types);

 private:
  friend class CameraRegistry;
  CameraRegistry* registry_ = nullptr;
};

}  // namespace engine
