/*
 * Registers the camera module by handing the type registry to each component class's own Register.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& types) {
  VirtualCamera::Register(types);
  CameraBrain::Register(types);
  Camera::Register(types);
}

}  // namespace engine
