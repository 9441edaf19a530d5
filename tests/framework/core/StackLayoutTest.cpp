/*
 * Tests the arithmetic that hands out places, without a world, nodes or moves. A walk is created
 * with its limits and then asked for one place after another; it remembers what it has already
 * placed, so the order of the calls decides the result. The grid walk returns whole cells, while
 * the two column walks return positions built up from the product sizes passed in.
 */
#include "framework/core/StackLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace isles::stack_layout {
namespace {

void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct GridCase {
  int xLimit, zLimit, index;
  glm::ivec3 cell;
};

class GridWalkTest : public ::testing::TestWithParam<GridCase> {};

// For index i the cell is x = i % xLimit, z = (i / xLimit) % zLimit, y = i / (xLimit × zLimit).
// With limits 2 and 4, index 9 gives x = 1, z = 4 % 4 = 0 and y = 9 / 8 = 1.
TEST_P(GridWalkTest, FillsRowsAlongXThenRowsAlongZThenLayersUpwards) {
  const GridCase c = GetParam();
  GridWalk walk(c.xLimit, c.zLimit);
  glm::ivec3 cell{};
  // A walk has no random access, so the earlier cells are walked through and the last one is kept.
  for (int i = 0; i <= c.index; ++i) cell = walk.Next();
  EXPECT_EQ(cell, c.cell) << "product " << c.index;
}

INSTANTIATE_TEST_SUITE_P(Cells, GridWalkTest,
                         ::testing::Values(GridCase{3, 3, 0, {0, 0, 0}}, GridCase{3, 3, 2, {2, 0, 0}},
                                           GridCase{3, 3, 3, {0, 0, 1}}, GridCase{3, 3, 8, {2, 0, 2}},
                                           GridCase{3, 3, 9, {0, 1, 0}}, GridCase{3, 3, 27, {0, 3, 0}},
                                           GridCase{2, 4, 9, {1, 1, 0}}, GridCase{1, 1, 4, {0, 4, 0}}));

TEST(BackColumnWalkTest, StandsProductsCentreOnCentreAndStartsEachColumnOneDepthFurtherBack) {
  BackColumnWalk walk(/*stackHeight=*/3, /*bottomDepth=*/0.4f);
  // Seven products at three to a column fill two columns and put the foot of a third. The heights
  // differ so that a step of one whole height instead of two halves would show.
  const std::vector<float> heights = {0.2f, 0.4f, 0.2f, 0.3f, 0.3f, 0.2f, 0.1f};
  std::vector<engine::Vec3> at;
  for (float h : heights) at.push_back(walk.Next(h));
  ExpectNear(at[0], {0, 0, 0}, "the first column's foot");
  ExpectNear(at[1], {0, 0.3f, 0}, "half of 0.2 plus half of 0.4");
  ExpectNear(at[2], {0, 0.6f, 0}, "half of 0.4 plus half of 0.2 more");
  ExpectNear(at[3], {0, 0, -0.4f}, "the second column's foot");
  ExpectNear(at[4], {0, 0.3f, -0.4f}, "on the second column");
  ExpectNear(at[6], {0, 0, -0.8f}, "the third column's foot");
}

// Products as (width, height, depth); where each one stands and how high up its column.
struct ColumnCase {
  const char* name;
  // The height limits a column by the sum of its products' heights, not by their number; 0 means
  // one endless column. A row width of 0 leaves one column to a row.
  float columnHeight, rowWidth;
  std::vector<engine::Vec3> sizes;
  std::vector<engine::Vec3> places;
  // The height of a product's foot above its column's foot, divided by columnHeight: 0.25 / 0.5 =
  // 0.5. It is 0 where there is no column height, and an empty list leaves it unchecked.
  std::vector<float> rises;
};

class CarryColumnWalkTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(CarryColumnWalkTest, PlacesEachProductInItsColumn) {
  const ColumnCase& c = GetParam();
  CarryColumnWalk walk(c.columnHeight, c.rowWidth);
  for (std::size_t i = 0; i < c.sizes.size(); ++i) {
    const CarryColumnWalk::Place place = walk.Next(c.sizes[i]);
    const std::string what = std::string(c.name) + ", product " + std::to_string(i);
    ExpectNear(place.position, c.places[i], what.c_str());
    if (i < c.rises.size()) EXPECT_NEAR(place.rise, c.rises[i], 1e-5f) << what;
  }
}

const engine::Vec3 kLog{0.8f, 0.25f, 0.25f};
const engine::Vec3 kStone{0.35f, 0.3f, 0.35f};

INSTANTIATE_TEST_SUITE_P(
    Loads, CarryColumnWalkTest,
    ::testing::Values(
        ColumnCase{"OneColumnWithoutAHeight",
                   0.0f,
                   0.0f,
                   {kLog, kLog, kLog},
                   {{0, 0, 0}, {0, 0.25f, 0}, {0, 0.5f, 0}},
                   {0, 0, 0}},
        ColumnCase{"AFullColumnStartsTheNextBehindIt",
                   0.5f,
                   0.8f,
                   {kLog, kLog, kLog, kLog, kLog},
                   {{0, 0, 0}, {0, 0.25f, 0}, {0, 0, -0.25f}, {0, 0.25f, -0.25f}, {0, 0, -0.5f}},
                   {0, 0.5f, 0, 0.5f, 0}},
        ColumnCase{"NarrowProductsStandSideBySideBeforeARowBehind",
                   0.65f,
                   0.8f,
                   {kStone, kStone, kStone, kStone, kStone},
                   {{-0.175f, 0, 0}, {-0.175f, 0.3f, 0}, {0.175f, 0, 0}, {0.175f, 0.3f, 0}, {-0.175f, 0, -0.35f}},
                   {}},
        ColumnCase{"TheDeepestProductOfARowSetsHowFarBackTheNextOneStands",
                   0.6f,
                   0.0f,
                   {kLog, kStone, kLog},
                   {{0, 0, 0}, {0, 0.25f, 0}, {0, 0, -0.35f}},
                   {}},
        ColumnCase{"AProductTallerThanAColumnStillStandsInOne",
                   0.2f,
                   0.0f,
                   {kLog, kLog},
                   {{0, 0, 0}, {0, 0, -0.25f}},
                   {0, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace isles::stack_layout
