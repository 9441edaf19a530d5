/*
 * Tests a grid that holds the bounding boxes of numbered proxies and reports those that overlap a
 * box or lie along a ray. Proxies are placed with Set, a region is queried and the ids are
 * compared. Setting an id again moves that proxy, whatever its old and new size. Proxies and
 * queries much larger than a cell must give the same kind of answer as small ones, with no id
 * reported twice.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BroadPhaseGrid.h"

namespace {

using engine::Aabb;
using engine::BroadPhaseGrid;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

Aabb Around(const Vec3& centre, float half) { return {centre - Vec3(half), centre + Vec3(half)}; }

// Sorting makes the result independent of the grid's order. Duplicates are kept, so an id reported
// twice fails the comparison.
std::vector<std::uint32_t> Query(BroadPhaseGrid& grid, const Aabb& box) {
  std::vector<std::uint32_t> out;
  grid.Query(box, out);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BroadPhaseGridTest, AProxySpanningManyCellsIsReportedOnceToAQuerySpanningThemToo) {
  BroadPhaseGrid grid(1.0f);
  // The box is 5 m wide with 1 m cells, so the query meets this proxy in many cells.
  grid.Set(7, Around(Vec3(0), 2.5f));
  EXPECT_THAT(Query(grid, Around(Vec3(0), 3.0f)), ElementsAre(7u));
}

TEST(BroadPhaseGridTest, AQueryReportsOnlyProxiesWhoseBoundsOverlapItsBox) {
  BroadPhaseGrid grid(4.0f);
  grid.Set(1, Around(Vec3(0.5f, 0.5f, 0.5f), 0.25f));
  grid.Set(2, Around(Vec3(3.5f, 3.5f, 3.5f), 0.25f));  // the same cell, out of reach
  // The query box ends at 1 and proxy 2 begins at 3.25, so sharing a cell is not enough: the
  // bounds themselves must be tested.
  EXPECT_THAT(Query(grid, Around(Vec3(0.5f), 0.5f)), ElementsAre(1u));
}

TEST(BroadPhaseGridTest, AMovedProxyIsFoundWhereItIsAndNotWhereItWas) {
  BroadPhaseGrid grid(2.0f);
  grid.Set(3, Around(Vec3(0), 0.5f));
  grid.Set(3, Around(Vec3(10, 0, 0), 0.5f));
  // The second Set must also take the proxy out of its old cells, or it would be found here.
  EXPECT_THAT(Query(grid, Around(Vec3(0), 1.0f)), IsEmpty());
  EXPECT_THAT(Query(grid, Around(Vec3(10, 0, 0), 1.0f)), ElementsAre(3u));
  grid.Remove(3);
  EXPECT_THAT(Query(grid, Around(Vec3(10, 0, 0), 1.0f)), IsEmpty());
  EXPECT_FALSE(grid.Contains(3));
}

TEST(BroadPhaseGridTest, HugeProxiesAreFoundByAnyQueryInsideThem) {
  BroadPhaseGrid grid(1.0f);
  // Entered cell by cell, this box would take about a million cells in a single layer.
  grid.Set(0, Aabb{Vec3(-500, -1, -500), Vec3(500, 0, 500)});  // a floor
  grid.Set(1, Around(Vec3(0), 0.5f));
  EXPECT_THAT(Query(grid, Around(Vec3(300, 0, -200), 0.5f)), ElementsAre(0u));
  EXPECT_THAT(Query(grid, Around(Vec3(0), 0.5f)), ElementsAre(0u, 1u));
  // The same id goes from huge to small, and no trace of the old bounds may remain.
  grid.Set(0, Around(Vec3(50, 0, 0), 0.5f));  // shrinks into the grid proper
  EXPECT_THAT(Query(grid, Around(Vec3(300, 0, -200), 0.5f)), IsEmpty());
  EXPECT_THAT(Query(grid, Around(Vec3(50, 0, 0), 0.5f)), ElementsAre(0u));
}

TEST(BroadPhaseGridTest, AHugeQueryFindsEverything) {
  BroadPhaseGrid grid(1.0f);
  for (std::uint32_t i = 0; i < 5; ++i) grid.Set(i, Around(Vec3(static_cast<float>(i) * 100.0f, 0, 0), 0.5f));
  // The box holds billions of 1 m cells, so visiting them one by one is not workable.
  EXPECT_THAT(Query(grid, Aabb{Vec3(-1000), Vec3(1000)}), ElementsAre(0u, 1u, 2u, 3u, 4u));
}

TEST(BroadPhaseGridTest, ARayQueryFindsTheProxiesAlongTheRayAndNotThoseBesideIt) {
  BroadPhaseGrid grid(2.0f);
  grid.Set(1, Around(Vec3(20, 0, 0), 0.5f));
  grid.Set(2, Around(Vec3(60, 0, 0), 0.5f));
  // Ten metres above the ray; the next one lies behind its origin.
  grid.Set(3, Around(Vec3(20, 10, 0), 0.5f));
  grid.Set(4, Around(Vec3(-20, 0, 0), 0.5f));
  std::vector<std::uint32_t> out;
  grid.QueryRay(Vec3(0), Vec3(1, 0, 0), 1000.0f, out);
  EXPECT_THAT(out, UnorderedElementsAre(1u, 2u));
  out.clear();
  // A length of 30 reaches the proxy at 20 but not the one whose near face is at 59.5.
  grid.QueryRay(Vec3(0), Vec3(1, 0, 0), 30.0f, out);
  EXPECT_THAT(out, ElementsAre(1u));
}

}  // namespace
