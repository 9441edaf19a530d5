#pragma once
// StackLayout: the pure geometry of the sequencers — where product i of a stack belongs, from the sizes of
// the products below it. No scene access, so the rules can be checked on numbers alone. Positions are local
// to the product's parent.
#include "engine/core/Math.h"

namespace isles::stack_layout {

// The cell walk of a ground grid: rows of `xLimit` along x, `zLimit` rows along z per layer, layers upwards.
// Stepped one product at a time, exactly as the grid counts, so odd limits (0, 1) give defined cells.
class GridWalk {
 public:
  GridWalk(int xLimit, int zLimit) : xLimit_(xLimit), zLimit_(zLimit) {}
  // The (x, y, z) cell of the next product.
  glm::ivec3 Next();

 private:
  int xLimit_, zLimit_;
  int x_ = 0, y_ = 0, z_ = 0;
};

engine::Vec3 GridPosition(const glm::ivec3& cell, const engine::Vec3& origin, float spacingX, float spacingY,
                          float spacingZ);

// The running offset of columns behind a character: products stand centre on centre, `stackHeight` per
// column; each new column starts one bottom-product depth further back. Next() takes the products' heights
// bottom first. `stackHeight` must be positive.
class BackColumnWalk {
 public:
  BackColumnWalk(int stackHeight, float bottomDepth) : stackHeight_(stackHeight), depth_(bottomDepth) {}
  engine::Vec3 Next(float height);

 private:
  int stackHeight_;
  float depth_;
  int index_ = 0;
  float previousHeight_ = 0.0f;
  engine::Vec3 q_{0.0f};
};

// The places of a carried stack: products stand on each other in a column; with a positive `columnHeight`
// a product that would rise above that height starts a new column. New columns stand side by side while a
// row of them fits in `rowWidth` (the row's first product sets the slot width), then a new row starts
// behind the last one (along -z, one row depth back: its deepest product), so a large load grows backwards
// instead of upwards and the carrier stays in sight. A column's first product always stands in it, however
// tall. Next() takes each product's extent, bottom first.
class CarryColumnWalk {
 public:
  struct Place {
    engine::Vec3 position;  // from the stack's foot
    float rise = 0.0f;      // how high it stands in its column, 0 … 1 of `columnHeight` (0 without columns)
  };
  CarryColumnWalk(float columnHeight, float rowWidth) : columnHeight_(columnHeight), rowWidth_(rowWidth) {}
  Place Next(const engine::Vec3& size);

 private:
  void StartRow(float width);

  float columnHeight_;
  float rowWidth_;
  bool started_ = false;
  int slotsInRow_ = 1;
  int slot_ = 0;
  float slotWidth_ = 0.0f;
  float heightInColumn_ = 0.0f;
  float rowDepth_ = 0.0f;
  float rowZ_ = 0.0f;
};

// The leaning place of a stacked product of a carried column: `heightBelow` above the column's foot and
// pushed back along -z by the lean.
inline engine::Vec3 LeanPosition(const engine::Vec3& offset, float heightBelow, float lean) {
  return {offset.x, offset.y + heightBelow, offset.z - lean};
}

// The lean curve's input for product `index` of `count`: higher products, and faster carriers, lean more.
inline float LeanInput(int index, int count, float speed, float maxLean) {
  return count > 0 ? static_cast<float>(index) / static_cast<float>(count) * speed * maxLean : 0.0f;
}

}  // namespace isles::stack_layout
