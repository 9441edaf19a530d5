/*
 * Fits the slab to the owner's layout rectangle by setting its local scale and position; without a
 * rectangle it logs a warning and leaves both untouched.
 */
#include "game/world/FloorData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/world/WallsCreator.h"

namespace isles {

void FloorData::Init(WallsCreator& owner) {
  engine::RectTransform* area = engine::RectTransform::Of(owner.GetNode());
  if (area == nullptr) {
    engine::Log::Warning("walls", "floor '" + GetNode().GetName() + "': its area '" + owner.GetNode().GetName() +
                                      "' has no layout rectangle");
    return;
  }
  const engine::Vec2 size = area->GetSize();
  engine::SceneNode& node = GetNode();
  node.SetLocalScale({size.x, size.y, thickness});
  // Half the thickness allows for the slab's centre: with both defaults at 0.01, z is 0.005 - 0.01
  // = -0.005.
  node.SetLocalPosition({0.0f, 0.0f, thickness * 0.5f - yOffset});
}

void FloorData::Register(engine::TypeRegistry& types) {
  types.ComponentClass<FloorData>("FloorData")
      .Field("yOffset", &FloorData::yOffset)
      .Field("thickness", &FloorData::thickness);
}

}  // namespace isles
