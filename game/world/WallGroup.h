#pragma once
// WallGroup: one side of a shop area. Its horizontal or vertical layout splits the side into three flexible
// segments at `wallLenght.x` % and `wallLenght.y` % of its length — two walls and the opening between them
// (with the defaults 40 % / 20 % / 40 %). Vertical sides run from the top, so their shares are reversed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class WallsCreator;

class WallGroup : public engine::Component {
 public:
  static constexpr int kMaxWalls = 3;

  float height = -1.0f;                   // negative: the area's
  float thickness = -1.0f;                // negative: the area's
  engine::Vec2 wallLenght{40.0f, 60.0f};  // percent of the side

  // Authoring: the group's width across the side and its walls' shares and sizes.
  void Init(WallsCreator& owner);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
