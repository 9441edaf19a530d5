#pragma once
// RoadPartType: the material of a road section. Stored in scene data by name; the numbers are the ones the
// map's data was written with, so keep them.
namespace isles {

enum class RoadPartType { Log = 0, Plank = 1, Stone = 2, Brick = 3 };

}  // namespace isles
