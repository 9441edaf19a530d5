#pragma once
// WallData: one wall segment of a WallGroup. Its layout rectangle is as thick as the wall (across the side),
// and its visible block `wallMesh` is sized to the rectangle and raised so it stands on the floor plane.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class WallGroup;

class WallData : public engine::Component {
 public:
  enum class WallType : std::uint8_t { VERTICAL = 0, HORIZONTAL = 1 };

  float height = -1.0f;     // negative: the group's, else the area's
  float thickness = -1.0f;  // negative: the group's, else the area's
  engine::Ref<engine::SceneNode> wallMesh;

  // Authoring: this wall's thickness across its side and its mesh's size and place.
  void Init(WallGroup& owner, WallType type);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
