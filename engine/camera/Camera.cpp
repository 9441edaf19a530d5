/*
 * Converts points between world, viewport and screen, and builds the view and projection matrices.
 * Everything is computed on each call from the node's pose, the lens fields and the Screen's size,
 * so nothing goes stale when they change. World-to-screen conversions and rays are all composed
 * from the viewport ones. Enabling a camera adds it to the world's CameraRegistry, which Main()
 * searches; disabling or destroying it takes it out.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraRegistry.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// A point exactly in the camera's plane has no direction from it; nudging it keeps the results finite.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind: -1e-7 becomes -1e-6, while
// exactly 0 becomes +1e-6.
float SafeDepth(float z) {
  if (std::abs(z) >= kMinDepth) return z;
  return z < 0.0f ? -kMinDepth : kMinDepth;
}

}  // namespace

Camera::~Camera() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

void Camera::OnEnable() { GetWorld()->GetSystem<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
  if (registry_ != nullptr) registry_->Remove(*this);
}

Camera* Camera::Main() {
  World* world = World::Current();
  if (world == nullptr) return nullptr;
  const CameraRegistry* registry = world->FindSystem<CameraRegistry>();
  return registry != nullptr ? registry->FindMainCamera() : nullptr;
}

float Camera::GetAspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}
int Camera::GetPixelWidth() const { return Screen::Width(); }
int Camera::GetPixelHeight() const { return Screen::Height(); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const SceneNode& node = GetNode();
  // Undoing translation and then rotation gives metres along the camera's own axes, with the
  // node's scale left out.
  const Vec3 local = glm::inverse(node.GetRotation()) * (world - node.GetPosition());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float z = SafeDepth(local.z);
  const float ndcX = local.x / (z * tanHalf * GetAspect());
  // At 60 degrees tanHalf is about 0.577, so a point 10 m ahead and 5.77 m up gives 1, which maps
  // to viewport y = 1, the top edge.
  const float ndcY = local.y / (z * tanHalf);
  // Returns the true depth, not the nudged one. A negative z marks a point behind the camera,
  // whose x and y come out mirrored by the division.
  return Vec3(0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const SceneNode& node = GetNode();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float z = viewport.z;
  // Inverse of the projection above: offsets grow with depth, so at z = 0 every viewport point
  // lands on the camera's position.
  const Vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * GetAspect() * z, (viewport.y * 2.0f - 1.0f) * tanHalf * z,
                   z);
  return node.GetPosition() + node.GetRotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  return Vec3(screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height()),
              screen.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  return Vec3(viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
              viewport.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  const Vec3 nearPoint = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane));
  // A second point one metre deeper at the same viewport position fixes the direction. Away from
  // the centre the two lie more than a metre apart, hence the normalize.
  const Vec3 farther = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane + 1.0f));
  return Ray{nearPoint, glm::normalize(farther - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Mat4 Camera::GetWorldToCameraMatrix() const {
  const SceneNode& node = GetNode();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), node.GetPosition()) * glm::mat4_cast(node.GetRotation());
  // The node looks along +z but the renderer expects -z, so z is flipped after the inverse: a
  // point 5 m ahead ends at z = -5.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::GetProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), GetAspect(), nearClipPlane, farClipPlane);
}

void Camera::Register(TypeRegistry& types) {
  types.ComponentClass<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
