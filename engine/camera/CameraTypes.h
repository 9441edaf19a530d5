#pragma once
// The camera module's classes for the type registry (Camera, VirtualCamera, CameraBrain and their settings
// records and enums). Programs call it once before loading content:
//   engine::TypeRegistry::Global().Use(&engine::RegisterCameraTypes);
namespace engine {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace engine
