#pragma once
// Cameras: what the player sees.
//
//   Camera          the lens on the main camera's node; world, viewport and screen conversions
//   Screen          the device screen's size and density (set by the front end)
//   VirtualCamera   a prioritised way of showing the scene: follow and look-at targets, a framing
//                   follower, a lens; copied to make temporary cameras
//   CameraBrain     on the main camera's node: shows the virtual camera of highest priority and blends
//                   between cameras (cut, linear, ease in-out)
//   CameraRegistry  the per-world list of enabled cameras behind Camera::Main and the brain
//   RegisterCameraTypes  the module's classes for the type registry
//
// Units: metres, seconds, degrees. The scene owns every camera component; the brain and the registry keep
// Refs and pointers that the components withdraw when they are disabled.
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
