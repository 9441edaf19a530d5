#pragma once
// The animation module's classes for the type registry: the controller asset (with its records and enums)
// and the AnimationController component. Programs call it once before loading content:
//   engine::TypeRegistry::Global().Use(&engine::RegisterAnimationTypes);
namespace engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace engine
