/*
 * Shares the length of one side among up to three walls and has each wall size itself. Walls are
 * gathered from the children, checked against the owning area, and given flexible layout shares in
 * the order found. The kind of layout group on the node decides the side's direction, and with it
 * the order of the shares. The walls' own sizing comes last, because it depends on the finished
 * layout.
 */
#include "game/world/WallGroup.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/world/WallData.h"
#include "game/world/WallsCreator.h"

namespace isles {
namespace {

engine::LayoutElement& LayoutElementOf(engine::SceneNode& node) {
  if (auto* element = node.GetComponent<engine::LayoutElement>()) return *element;
  return node.AddComponent<engine::LayoutElement>();
}

}  // namespace

void WallGroup::Init(WallsCreator& owner) {
  const std::string& name = GetNode().GetName();
  const float t = thickness >= 0.0f ? thickness : owner.thickness;

  std::vector<WallData*> found;
  GetNode().GetComponentsInChildren(found, true);
  std::vector<WallData*> walls;
  for (WallData* wall : found) {
    // The search goes through the whole subtree, so walls that belong to another area nested
    // inside are left out here.
    if (wall->GetNode().GetComponentInParent<WallsCreator>(true) == &owner) walls.push_back(wall);
  }
  if (walls.size() > static_cast<std::size_t>(kMaxWalls)) {
    engine::Log::Warning("walls", "wall group '" + name + "' has more than three walls; the others are left alone");
    walls.resize(kMaxWalls);
  }

  engine::RectTransform* rect = engine::RectTransform::Of(GetNode());
  const bool horizontal = GetNode().GetComponent<engine::HorizontalLayoutGroup>() != nullptr;
  const bool vertical = !horizontal && GetNode().GetComponent<engine::VerticalLayoutGroup>() != nullptr;
  // Nothing has been changed up to this point, so a group without the needed parts keeps its
  // layout as it was.
  if (rect == nullptr || (!horizontal && !vertical)) {
    engine::Log::Warning("walls", "wall group '" + name + "' needs a layout rectangle and a layout group");
    return;
  }

  // The two values are cut points in percent, not lengths: (20, 70) gives shares of 0.2, 0.5 and
  // 0.3, which add up to 1.
  const float first = wallLenght.x / 100.0f;
  const float middle = (wallLenght.y - wallLenght.x) / 100.0f;
  const float last = (100.0f - wallLenght.y) / 100.0f;
  // A vertical group takes the shares in reverse, so (20, 70) gives its first wall 0.3 and its
  // third 0.2. With fewer walls the shares at the end go unused.
  const std::array<float, kMaxWalls> shares = horizontal ? std::array<float, kMaxWalls>{first, middle, last}
                                                         : std::array<float, kMaxWalls>{last, middle, first};
  // The thickness lies across the direction in which the walls are laid out.
  rect->SetSizeWithCurrentAnchors(horizontal ? engine::Axis::Vertical : engine::Axis::Horizontal, t);
  // Every share is set before any wall sizes its mesh: a mesh reads its wall's laid-out rectangle.
  for (std::size_t i = 0; i < walls.size(); ++i) {
    engine::LayoutElement& element = LayoutElementOf(walls[i]->GetNode());
    if (horizontal) {
      element.SetFlexibleWidth(shares[i]);
    } else {
      element.SetFlexibleHeight(shares[i]);
    }
  }
  const WallData::WallType type = horizontal ? WallData::WallType::HORIZONTAL : WallData::WallType::VERTICAL;
  for (WallData* wall : walls) wall->Init(*this, type);
}

void WallGroup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<WallGroup>("WallGroup")
      .Field("height", &WallGroup::height)
      .Field("thickness", &WallGroup::thickness)
      .Field("wallLenght", &WallGroup::wallLenght);
}

}  // namespace isles
