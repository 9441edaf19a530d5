#pragma once
// The reflection registration of the camera overrides (focus manager, zones, billboards) and of the shop
// walls and floors. Run once per registry (TypeRegistry::Global().Use(&isles::RegisterCameraAndWallTypes))
// before loading content that names them; it brings in the engine camera and UI classes their fields and
// scaffolding refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterCameraAndWallTypes(engine::TypeRegistry& types);

}  // namespace isles
