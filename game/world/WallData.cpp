/*
 * Sizes one wall from the first non-negative value found on the wall, its group and the area above
 * the group. The thickness goes to the layout rectangle, then the mesh is fitted to that
 * rectangle.
 */
#include "game/world/WallData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/world/WallGroup.h"
#include "game/world/WallsCreator.h"

namespace isles {

void WallData::Init(WallGroup& owner, WallType type) {
  const WallsCreator* area = owner.GetNode().GetComponentInParent<WallsCreator>(true);
  engine::RectTransform* rect = engine::RectTransform::Of(GetNode());
  if (rect == nullptr) {
    engine::Log::Warning("walls", "wall '" + GetNode().GetName() + "' has no layout rectangle");
    return;
  }
  // The area is needed only when wall and group both leave a value negative; this check is what
  // allows reading it below.
  const bool inherits = (thickness < 0.0f && owner.thickness < 0.0f) || (height < 0.0f && owner.height < 0.0f);
  if (inherits && area == nullptr) {
    engine::Log::Warning("walls", "wall '" + GetNode().GetName() + "' has no area above its group to inherit from");
    return;
  }
  // Zero counts as set: a wall at -1 in a group at 0 gets 0, whatever the area says.
  const float t = thickness >= 0.0f ? thickness : owner.thickness >= 0.0f ? owner.thickness : area->thickness;
  const float h = height >= 0.0f ? height : owner.height >= 0.0f ? owner.height : area->height;

  // Set before the size is read below, or the mesh would keep the old thickness.
  rect->SetSizeWithCurrentAnchors(type == WallType::VERTICAL ? engine::Axis::Horizontal : engine::Axis::Vertical, t);
  if (engine::SceneNode* mesh = wallMesh.Get()) {
    const engine::Vec2 size = rect->GetSize();
    mesh->SetLocalScale({size.x, size.y, h});
    // A unit block centred on its origin then spans 0 to -h along z, with one face on the
    // rectangle's plane.
    mesh->SetLocalPosition({0.0f, 0.0f, -h * 0.5f});
  }
}

void WallData::Register(engine::TypeRegistry& types) {
  types.EnumType<WallType>("WallType")
      .Value("VERTICAL", WallType::VERTICAL)
      .Value("HORIZONTAL", WallType::HORIZONTAL);
  types.ComponentClass<WallData>("WallData")
      .Field("height", &WallData::height)
      .Field("thickness", &WallData::thickness)
      .Field("wallMesh", &WallData::wallMesh);
}

}  // namespace isles
